#pragma once
// Draws every car's path as a line in the car's color. At night a path shows only where the
// lamps light the board: each lit stretch is a line of its own.

#include <map>
#include <vector>

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "paths/position_set.h"

class CarNavigator;

class PathVisualizer : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    static constexpr float kLineHeight = 0.5f;  // above the road, below the cars

    engine::Template dayTemplate;    // holds a LineRenderer
    engine::Template nightTemplate;  // holds a LineRenderer
    // The night mode (an INightLights). A scene without one is never dark, so its paths are
    // drawn as by day.
    engine::Ref<engine::Component> nightSwitcher;
    std::map<const CarNavigator*, std::vector<engine::Ref<engine::LineRenderer>>> carLine;
    PositionSet litSquares;

    // Goals without a car (universal blocks) draw nothing.
    void OnCarAdded(CarNavigator* car);
    void OnPathAdded(CarNavigator* car) { OnPathChanged(*car); }
    void OnPathRemoved(CarNavigator* car) { OnPathChanged(*car); }

protected:
    void Awake() override;

private:
    bool NightDrawing() const;
    engine::LineRenderer& AddLine(const CarNavigator& car, const engine::Template& lineTemplate);
    void OnPathChanged(const CarNavigator& car);
    void UpdateLitSquares();
    void DrawNightLines(const CarNavigator& car);
    void DrawSegment(const CarNavigator& car, std::size_t index,
                     const std::vector<engine::Vec3>& cells);
};
