#pragma once
// The ice field's path generator: the choices a settings file makes for it. Building the field
// and the path comes with the ice game.

#include <cstdint>

#include "engine/engine.h"
#include "engine/math.h"
#include "kiosk/settings_xml.h"

namespace Orvanta::Ludexa {

enum class PathType : std::int32_t { Premade = 0, Generated = 1 };

template <>
struct EnumNames<PathType> {
    static constexpr std::array<std::pair<PathType, std::string_view>, 2> kNames{{
        {PathType::Premade, "Premade"},
        {PathType::Generated, "Generated"},
    }};
};

class IceGeneratorLite : public engine::Component {
public:
    PathType pathType = PathType::Premade;
    std::int32_t forcePreparedPathId = -1;  // below 0: a prepared path drawn at random
    std::int32_t removeCount = 0;           // draws of slabs off the path that sink
    engine::Vec2 pathLengthMinMax;          // shortest and longest computed path, in slabs
};

}  // namespace Orvanta::Ludexa
