#pragma once
// A headless puzzle round: a board of road tiles, the start/finish and rules layers, the round
// handler with the rules the level asks for, and a camera above the board, so cars can be
// driven by injected drags.

#include <cstdint>
#include <string>
#include <vector>

#include "board/game_editor.h"
#include "board/puzzle_game_handler.h"
#include "board/road_editor.h"
#include "engine/headless_world.h"
#include "engine/input/input_injector.h"
#include "paths/car_navigator.h"
#include "paths/rules_editor.h"
#include "paths/start_finish_editor.h"

namespace pathworld {

inline constexpr engine::Rgba kRed{1, 0, 0, 1};
inline constexpr engine::Rgba kGreen{0, 1, 0, 1};
inline constexpr engine::Rgba kBlue{0, 0, 1, 1};
inline constexpr engine::Rgba kYellow{1, 1, 0, 1};

// Cell id on the standard 19 x 15 grid.
constexpr std::int32_t Cell(int column, int row) {
    return column + row * 19;
}
engine::Vec3 Centre(std::int32_t id);

// A path record; cells on the standard grid.
StartBlockData Path(std::vector<std::int32_t> starts, std::vector<std::int32_t> finishes,
                    int color = 0, std::vector<std::int32_t> checkpoints = {});
// A level on the standard grid with road on every cell of `roads`.
PuzzleLevel Level(std::vector<std::int32_t> roads, std::vector<StartBlockData> paths);
// The cells of a straight run from `from`, `count` cells along +x.
std::vector<std::int32_t> Row(std::int32_t from, int count);

// Block templates with one marker sprite each; checkpoints flash, alternative starts take
// presses on the layer "Block".
void UseTestTemplates(StartFinishEditor& layer);

// What a car announced, one line per event: "added 41>42", "removed 42>41", "declined 41>60",
// "start 50", "active".
class CarLog {
public:
    explicit CarLog(CarNavigator& car);
    std::vector<std::string> lines;
};

class PathWorld {
public:
    // The palette of the layer; the tests' paths count colors in it.
    static std::vector<engine::Rgba> Palette() { return {kRed, kGreen, kBlue, kYellow}; }

    PathWorld();

    engine::HeadlessWorld world{0.05f};
    engine::InputInjector input{world};
    PuzzleGameHandler* handler = nullptr;
    GameEditor* game = nullptr;
    RoadEditor* roads = nullptr;
    StartFinishEditor* layer = nullptr;
    RulesEditor* rules = nullptr;
    engine::GameObject* levelRoot = nullptr;

    // Hands the level to the layers in the store's order.
    void Load(const PuzzleLevel& level);
    // The init phase (cars are created), then the before-start phase, then the start of play.
    void Init();
    void BeforeStart();
    void Play();  // Init, BeforeStart and the start delay

    GoalEvaluator& goals() const { return *handler->goalEvaluator(); }
    StartBlock* StartOf(std::int32_t startCell) const;
    CarNavigator& CarOf(std::int32_t startCell) const;
    // The cells of the car's path, start first.
    std::vector<std::int32_t> PathOf(const CarNavigator& car) const;

    // Presses on the car and drags the pointer over the cells, one move per frame.
    void DragCar(const CarNavigator& car, const std::vector<std::int32_t>& cells);
    void DragCarTo(const CarNavigator& car, const std::vector<engine::Vec3>& points);
    void PressCell(std::int32_t id);
};

}  // namespace pathworld
