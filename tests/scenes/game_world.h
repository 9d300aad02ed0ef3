#pragma once
// The puzzle game scene, headless, playing a level given as a document: what the tests of the
// movable tiles, their feedback, the movable layers and the shuffle layer run on.

#include <cstdint>
#include <string>
#include <vector>

#include "board/puzzle_game_handler.h"
#include "board/puzzle_level.h"
#include "board/save_manager.h"
#include "board/tile_drag_handler.h"
#include "board/tile_navigator.h"
#include "catalogue/shuffle_manager.h"
#include "engine/headless_world.h"
#include "engine/input/input_injector.h"
#include "paths/nav_road_editor.h"
#include "paths/nav_rules_editor.h"
#include "paths/start_finish_editor.h"
#include "scenes/puzzle_game_scene.h"

namespace gameworld {

// Cell id on the standard 19 x 15 board.
constexpr std::int32_t Cell(int column, int row) {
    return column + row * 19;
}
engine::Vec3 Centre(std::int32_t id);
std::int32_t CellOf(engine::Vec3 position);

// A level on the standard board with road on `roads` and tiles starting on `starts` (parallel
// to `roads`; empty keeps every tile on its road cell).
PuzzleLevel Level(std::vector<std::int32_t> roads, std::vector<std::int32_t> starts = {});
// `count` cells along +x from `from`.
std::vector<std::int32_t> Row(std::int32_t from, int count);

// What tiles announce: "moved 40>41", "declined 40>59".
class TileLog {
public:
    void Watch(TileNavigator& tile);
    std::vector<std::string> lines;
};

class GameWorld {
public:
    // Visual aids are off unless asked for: the shuffle's waits are shorter then.
    explicit GameWorld(const PuzzleLevel& level, bool visuals = false, bool autoShuffle = false);

    engine::HeadlessWorld world{1.0f / 60.0f};
    engine::InputInjector input{world};
    PuzzleGameHandler* handler = nullptr;
    NavRoadEditor* roads = nullptr;
    NavRulesEditor* rules = nullptr;
    StartFinishEditor* paths = nullptr;
    ShuffleManager* shuffle = nullptr;
    SaveManager* store = nullptr;

    // Runs frames until the round has started (the shuffle layer laid the tiles out).
    void Start();
    // The movable tile standing on a cell, or none.
    TileNavigator* TileAt(std::int32_t cell) const;
    TileNavigator& Tile(std::int32_t cell) const;
    TileDragHandler& Feedback(const TileNavigator& tile) const;
    // Presses the tile on `from` and drags the pointer over the points, one update each.
    void Drag(std::int32_t from, const std::vector<engine::Vec3>& points);
    // The shape name of the road tile on a cell ("I", "End", ...); empty for none or grass.
    std::string ShapeAt(std::int32_t cell) const;
    // The level as the layers would save it now.
    PuzzleLevel Saved() const;

private:
    bool m_started = false;
};

}  // namespace gameworld
