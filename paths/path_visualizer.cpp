/*
 * Turns the path events of cars into line positions. Awake subscribes to added goals, OnCarAdded
 * then gives each car a first line and subscribes to its path changes, and OnPathChanged redraws.
 * By day that rewrites the one line of the changed car; by night it rebuilds litSquares and splits
 * the path of every known car into lit segments, each using one entry of the car's list in
 * carLine.
 */
#include "paths/path_visualizer.h"

#include "board/grid_geometry.h"
#include "paths/car_navigator.h"
#include "paths/goal_evaluator.h"
#include "paths/light_source.h"
#include "paths/night_lights.h"

namespace {

std::vector<engine::Vec3> LinePoints(const std::vector<engine::Vec3>& cells) {
    std::vector<engine::Vec3> points;
    points.reserve(cells.size());
    for (engine::Vec3 cell : cells) points.push_back({cell.x, PathVisualizer::kLineHeight, cell.z});
    return points;
}

engine::Rgba WithAlpha(engine::Rgba color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

}  // namespace

void PathVisualizer::Awake() {
    PuzzleGameHandler* round = EnsureHandler(*this);
    if (GoalEvaluator* rule = round ? round->goalEvaluator() : nullptr)
        rule->onGoalAdded.Add(this, [this](CarNavigator* car) { OnCarAdded(car); });
}

bool PathVisualizer::NightDrawing() const {
    return handler && handler->enableNightMode && dynamic_cast<INightLights*>(nightSwitcher.Get());
}

void PathVisualizer::OnCarAdded(CarNavigator* car) {
    if (!car) return;
    // The positions in the event are ignored because a redraw reads the whole path from the car
    // again.
    auto redraw = [this](CarNavigator* changed, engine::Vec3, engine::Vec3) {
        OnPathChanged(*changed);
    };
    car->onPathAdded.Add(this, redraw);
    car->onPathRemoved.Add(this, redraw);
    carLine[car] = {&AddLine(*car, NightDrawing() ? nightTemplate : dayTemplate)};
}

engine::LineRenderer& PathVisualizer::AddLine(const CarNavigator& car,
                                              const engine::Template& lineTemplate) {
    engine::GameObject& object = lineTemplate.Instantiate(gameObject());
    auto* line = object.GetComponentInChildren<engine::LineRenderer>(true);
    // A template without a line renderer still yields a usable line.
    if (!line) line = &object.AddComponent<engine::LineRenderer>();
    // Only the hue comes from the car; the template's own alpha at each end is kept, so a fade
    // along the line survives.
    line->startColor = WithAlpha(car.pathColor, line->startColor.a);
    line->endColor = WithAlpha(car.pathColor, line->endColor.a);
    return *line;
}

void PathVisualizer::OnPathChanged(const CarNavigator& car) {
    if (!NightDrawing()) {
        auto lines = carLine.find(&car);
        if (lines != carLine.end() && !lines->second.empty() && lines->second.front())
            lines->second.front()->SetPositions(LinePoints(car.pathPositions()));
        return;
    }
    // The lamps ride on the cars, so one car's step can light or darken every path.
    UpdateLitSquares();
    // DrawNightLines looks its car up in carLine during this loop, which adds no entry because
    // each key comes from the map itself.
    for (const auto& [other, lines] : carLine) DrawNightLines(*other);
}

void PathVisualizer::UpdateLitSquares() {
    litSquares.clear();
    // The cast is used unchecked below: OnPathChanged gets here only after NightDrawing has seen
    // it succeed.
    const auto* night = dynamic_cast<INightLights*>(nightSwitcher.Get());
    const GridDimensions grid = GridGeometry::BorderedGridSize();
    const float cell = GridGeometry::m_cellSize;
    for (const engine::Ref<LightSource>& lamp : night->lights()) {
        if (!lamp) continue;
        const engine::Vec3 centre = lamp->lightSource ? lamp->lightSource->transform().position()
                                                      : lamp->transform().position();
        // The lit area is a square, not a circle: radius 1 covers 3 by 3 cells and radius 2 covers
        // 5 by 5, centred on the lamp.
        const int r = lamp->litRadius;
        for (int i = -r; i <= r; ++i)
            for (int j = -r; j <= r; ++j) {
                std::int32_t id = 0;
                const engine::Vec3 spot = centre + engine::Vec3{cell * i, 0, cell * j};
                // Going to a cell id and back snaps the spot to the exact cell position, which the
                // exact lookup in DrawNightLines depends on. Spots off the bordered grid are
                // dropped.
                if (GridGeometry::WorldToGridPosition(spot, id, grid))
                    litSquares.insert(GridGeometry::GridToWorldPosition(id, grid));
            }
    }
}

void PathVisualizer::DrawNightLines(const CarNavigator& car) {
    // k counts the segments drawn so far. A path of lit, lit, dark, lit cells gives segment 0 with
    // two cells and segment 1 with one.
    std::size_t k = 0;
    std::vector<engine::Vec3> segment;
    auto close = [&] {
        if (segment.empty()) return;
        DrawSegment(car, k++, segment);
        segment.clear();
    };
    for (engine::Vec3 cell : car.pathPositions()) {
        if (litSquares.contains(cell))
            segment.push_back(cell);
        else
            close();
    }
    // A path that ends in the light has no dark cell after it to close its last segment.
    close();
    auto& lines = carLine[&car];
    // Lines left from a redraw with more segments are emptied, not removed, so a later redraw can
    // use them again.
    for (std::size_t i = k; i < lines.size(); ++i)
        if (lines[i]) lines[i]->SetPositions({});
}

void PathVisualizer::DrawSegment(const CarNavigator& car, std::size_t index,
                                 const std::vector<engine::Vec3>& cells) {
    // The list grows on demand up to index, so a car gets as many lines as its most divided path
    // has needed.
    auto& lines = carLine[&car];
    while (lines.size() <= index) lines.push_back(&AddLine(car, nightTemplate));
    if (lines[index]) lines[index]->SetPositions(LinePoints(cells));
}
