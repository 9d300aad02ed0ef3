#pragma once
// The ice field laid out in the scene: asked for a field, the big slab breaks and every slab
// glides to its place; then a path is taken (a prepared one, or one searched over the slabs'
// neighbourhood with a drawn length) and a few slabs off the path sink.

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "kiosk/ice/generator_base.h"
#include "kiosk/settings_xml.h"
#include "paths/graph_path.h"

namespace Orvanta::Ludexa {

enum class PathType : std::int32_t { Premade = 0, Generated = 1 };

template <>
struct EnumNames<PathType> {
    static constexpr std::array<std::pair<PathType, std::string_view>, 2> kNames{{
        {PathType::Premade, "Premade"},
        {PathType::Generated, "Generated"},
    }};
};

struct IcePath {
    std::vector<engine::Ref<IceSlab>> pathSlabs;  // in walking order
};

struct Placement {
    engine::Vec3 position;
    engine::Quat rotation;
};

// A path of a drawn length in [shortest, longest] between a start and a finish node. Where the
// drawn length has no path, the length is drawn again, kLengthDraws times in all; then the
// longest length from `longest` down that has a path is taken. Empty when no start reaches a
// finish at all. Runs on any thread: it reads only `nodes`.
inline constexpr int kLengthDraws = 4;
template <class T>
std::vector<T> DrawPath(const std::vector<GraphNode<T>>& nodes, int shortest, int longest) {
    engine::Random lengths;
    for (int draw = 0; draw < kLengthDraws; ++draw) {
        GraphPath<T> search(nodes, false);
        if (auto path = search.ComputePath(lengths.Next(shortest, longest + 1)); !path.empty())
            return path;
    }
    for (int length = longest; length >= 1; --length) {
        GraphPath<T> search(nodes, false);
        if (auto path = search.ComputePath(length); !path.empty()) return path;
    }
    return {};
}

class IceGeneratorLite : public GeneratorBase<IceGameHandler, engine::Ref<IceSlab>> {
public:
    PathType pathType = PathType::Premade;
    std::shared_ptr<const engine::AudioClip> soundGenerate;
    engine::Vec2 pathLengthMinMax;  // shortest and longest computed path, in slabs
    std::int32_t removeCount = 0;   // draws of slabs off the path that sink
    float graphSearchRadius = 0.5f;
    std::vector<engine::Ref<IceSlab>> startSlabs, finishSlabs;
    std::vector<Placement> endPositions;  // one per slab of `templates`
    std::vector<IcePath> preparedPaths;
    std::int32_t forcePreparedPathId = -1;  // below 0: a prepared path drawn at random
    bool generateAsync = true;              // search the path off the main loop

    const std::vector<engine::Ref<IceSlab>>& slabs() const { return templates; }
    float timeToGenerate() const {
        return soundGenerate ? soundGenerate->length() : generationTime;
    }
    const std::vector<engine::Ref<IceSlab>>& GeneratedPath() const { return generatedPath; }

    void GenerateLevel() override;
    // The neighbourhood graph: a node per slab; a slab is a neighbour once, whatever number of
    // its colliders lie within the search radius.
    std::vector<GraphNode<IceSlab*>> BuildGraph();

protected:
    void Start() override;

    float generationTime = 3;
    std::vector<GraphNode<IceSlab*>> nodes;

private:
    engine::Routine Generate();
    // Empty, with the reason logged, when the configuration has no path to give.
    engine::Routine TakePath(std::optional<std::vector<engine::Ref<IceSlab>>>& path);
    void RemoveSlabs();

    std::int32_t angleShake = 5;
    std::vector<engine::Ref<IceSlab>> generatedPath;
    bool wired = false;
};

}  // namespace Orvanta::Ludexa
