/*
 * Slides a set of ready slabs to their end positions, then gets a path among them, either a
 * prepared one or one searched in a neighbour graph. The handler's onStartGeneration event starts
 * Generate, which awaits TakePath. The graph is built from colliders around the slabs, so it comes
 * after the slide. The path is handed to the handler before GenerationDone; with too few end
 * positions or no path, the routine logs an error and stops without that call.
 */
#include "kiosk/ice/ice_generator_lite.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/transform.h"

namespace Orvanta::Ludexa {

namespace {

bool Contains(const std::vector<engine::Ref<IceSlab>>& list, const IceSlab* slab) {
    return std::ranges::any_of(list, [slab](const auto& entry) { return entry.Get() == slab; });
}

}  // namespace

void IceGeneratorLite::Start() {
    if (handler) handler->onStartGeneration().Add(this, [this] { GenerateLevel(); });
}

void IceGeneratorLite::GenerateLevel() {
    StartRoutine(Generate());
}

// Two slabs are neighbours when the second has a collider within graphSearchRadius of the first
// one's position. A slab in both lists counts as a start. Several colliders of one slab add it
// once.
std::vector<GraphNode<IceSlab*>> IceGeneratorLite::BuildGraph() {
    std::vector<GraphNode<IceSlab*>> graph;
    for (const auto& slab : templates) {
        if (!slab) continue;
        const GraphNodeType type = Contains(startSlabs, slab.Get())    ? GraphNodeType::Start
                                   : Contains(finishSlabs, slab.Get()) ? GraphNodeType::Finish
                                                                       : GraphNodeType::Path;
        GraphNode<IceSlab*> node(slab.Get(), type);
        for (engine::Collider* collider : engine::Physics(engine()).OverlapSphere(
                 slab->transform().position(), graphSearchRadius)) {
            auto* other = collider->gameObject().GetComponentInParent<IceSlab>();
            if (other && other != slab.Get() &&
                std::ranges::find(node.neighbours, other) == node.neighbours.end())
                node.neighbours.push_back(other);
        }
        graph.push_back(std::move(node));
    }
    return graph;
}

engine::Routine IceGeneratorLite::Generate() {
    // Slabs and end positions are paired by index; extra positions are ignored.
    if (endPositions.size() < templates.size()) {
        engine::Log::Error("ICE: " + std::to_string(templates.size()) + " slabs but " +
                           std::to_string(endPositions.size()) + " end positions");
        co_return;
    }
    // A field asked for again keeps its wiring: each slab reports its steps once.
    if (!wired) {
        wired = true;
        for (const auto& slab : templates)
            if (slab) {
                std::vector<PathListenerBase*> listeners;
                for (auto* listener : slab->gameObject().GetComponents<PathListenerBase>())
                    listeners.push_back(listener);
                WireSlab(*handler, *slab, listeners);
            }
    }
    co_await engine::WaitForSeconds(handler->fadeInTime);
    handler->PlaySound(soundGenerate);
    const float glide = timeToGenerate();
    for (std::size_t i = 0; i < templates.size(); ++i) {
        IceSlab* slab = templates[i].Get();
        if (!slab || !slab->gameObject().activeInHierarchy()) continue;
        const Placement& end = endPositions[i];
        const float turn = static_cast<float>(randomizer.Next(-angleShake, angleShake));
        slab->AnimatePositionRotation(
            end.position, end.rotation * engine::Quat::AngleAxis(turn, engine::Vec3::Up()), glide);
    }
    // BuildGraph reads the slabs' positions, so they must have arrived first.
    co_await engine::WaitForSeconds(glide);

    std::optional<std::vector<engine::Ref<IceSlab>>> path;
    co_await TakePath(path);
    // TakePath reports failure by leaving path without a value.
    if (!path) co_return;
    generatedPath = *path;
    // Set before GenerationDone, whose StartGame would otherwise raise onStartGeneration and run
    // this routine again.
    handler->SetGeneratedEntities(generatedPath);
    RemoveSlabs();
    co_await engine::WaitForSeconds(1);
    handler->GenerationDone();
}

engine::Routine IceGeneratorLite::TakePath(std::optional<std::vector<engine::Ref<IceSlab>>>& path) {
    if (pathType == PathType::Premade) {
        const int count = static_cast<int>(preparedPaths.size());
        // A forced id of 0 or more wins over the draw; with 3 prepared paths the valid ids are 0
        // to 2.
        const int index = forcePreparedPathId >= 0 ? forcePreparedPathId : randomizer.Next(count);
        if (index >= count) {
            engine::Log::Error("ICE: no prepared path " + std::to_string(index) + " (" +
                               std::to_string(count) + " prepared)");
            co_return;
        }
        path = preparedPaths[static_cast<std::size_t>(index)].pathSlabs;
        co_return;
    }
    nodes = BuildGraph();
    const int shortest = std::max(1, static_cast<int>(std::lround(pathLengthMinMax.x)));
    // Keeps the range from being inverted: 6.4 and 4 become 6 and 6.
    const int longest = std::max(shortest, static_cast<int>(std::lround(pathLengthMinMax.y)));
    // The worker reads its own copy of the graph; the slabs are touched here only.
    std::future<std::vector<IceSlab*>> search = std::async(
        generateAsync ? std::launch::async : std::launch::deferred,
        [graph = nodes, shortest, longest] { return DrawPath(graph, shortest, longest); });
    // A deferred search never reports ready, as it runs on this thread inside get(), so without
    // the generateAsync test this would loop forever.
    while (generateAsync && search.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await engine::EndOfFrame();
    std::vector<IceSlab*> found;
    try {
        // get() rethrows whatever the search threw, so a failure on the worker is handled here.
        found = search.get();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ICE: no path: ") + error.what());
        co_return;
    }
    if (found.empty()) {
        engine::Log::Error("ICE: no start slab reaches a finish slab");
        co_return;
    }
    engine::Log::Info("ICE: path of " + std::to_string(found.size()) + " slabs");
    path.emplace(found.begin(), found.end());
}

void IceGeneratorLite::RemoveSlabs() {
    const int count = static_cast<int>(templates.size());
    // Draws may repeat or land on a path slab, and a slab without a PathListenerPosition stays, so
    // at most removeCount slabs are hidden. The count test keeps an empty list from being indexed.
    for (std::int32_t draw = 0; draw < removeCount && count > 0; ++draw) {
        IceSlab* slab = templates[static_cast<std::size_t>(randomizer.Next(count))].Get();
        if (!slab || Contains(generatedPath, slab) || !slab->gameObject().activeInHierarchy())
            continue;
        if (auto* position = slab->GetComponent<PathListenerPosition>()) position->HideMe();
    }
}

}  // namespace Orvanta::Ludexa
