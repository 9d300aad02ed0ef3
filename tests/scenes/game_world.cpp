/*
 * Runs the puzzle game scene without a window for the tests. The constructor writes the level out
 * as a document, builds the scene from that text and looks up the handler and the layers; Start
 * then runs frames until the round begins. After that, tests find tiles by cell, drag them, and
 * read back road shapes or the saved level.
 */
#include "tests/scenes/game_world.h"

#include <stdexcept>

#include "board/grid_geometry.h"
#include "board/level_document.h"
#include "engine/physics/physics_world.h"

namespace gameworld {

namespace {

constexpr GridDimensions kGrid = GridGeometry::BorderedGridSize();

}  // namespace

engine::Vec3 Centre(std::int32_t id) {
    return GridGeometry::GridToWorldPosition(id, kGrid);
}

std::int32_t CellOf(engine::Vec3 position) {
    std::int32_t id = 0;
    GridGeometry::WorldToGridPosition(position, id, kGrid);
    return id;
}

PuzzleLevel Level(std::vector<std::int32_t> roads, std::vector<std::int32_t> starts) {
    PuzzleLevel level;
    level.d = kGrid;
    level.r = std::move(roads);
    level.rs = std::move(starts);
    level.n = "test";
    return level;
}

std::vector<std::int32_t> Row(std::int32_t from, int count) {
    std::vector<std::int32_t> cells;
    for (int i = 0; i < count; ++i) cells.push_back(from + i);
    return cells;
}

void TileLog::Watch(TileNavigator& tile) {
    // Makes a listener that keeps a pointer to this log, so the log must stay where it is and
    // outlive the events of the tiles it watches.
    auto line = [this](const char* kind) {
        return [this, kind](TileNavigator*, engine::Vec3 from, engine::Vec3 to) {
            lines.push_back(std::string(kind) + " " + std::to_string(CellOf(from)) + ">" +
                            std::to_string(CellOf(to)));
        };
    };
    tile.onTileMoved().Add(line("moved"));
    tile.onMoveDeclined().Add(line("declined"));
}

GameWorld::GameWorld(const PuzzleLevel& level, bool visuals, bool autoShuffle) {
    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.enableVisuals = visuals;
    settings.autoShuffle = autoShuffle;
    // Passing the level as text sends it through the same writing and parsing as a stored level,
    // so the tests cover that step too.
    settings.levelText = WriteLevelDocument(level);
    world.Build([settings](engine::Scene& scene) { BuildPuzzleGameScene(scene, settings); },
                kGameSceneIndex, kGameSceneName);
    engine::Engine& engine = world.engine;
    handler = engine.FindObjectOfType<PuzzleGameHandler>();
    roads = engine.FindObjectOfType<NavRoadEditor>();
    rules = engine.FindObjectOfType<NavRulesEditor>();
    paths = engine.FindObjectOfType<StartFinishEditor>();
    shuffle = engine.FindObjectOfType<ShuffleManager>();
    store = engine.FindObjectOfType<SaveManager>();
    // Registered once the scene is built and before any call to Start, which waits for this flag.
    handler->onGameStarted().Add([this] { m_started = true; });
}

void GameWorld::Start() {
    // The limit turns a round that never starts into a clear error, not an endless loop.
    if (!world.RunUntil([this] { return m_started; }, 10))
        throw std::runtime_error("the round did not start");
}

TileNavigator* GameWorld::TileAt(std::int32_t cell) const {
    // Compares the cell each tile stands on now, so a tile that has moved is found under its new
    // cell.
    for (TileNavigator* tile : world.engine.FindObjectsOfType<TileNavigator>())
        if (CellOf(tile->transform().position()) == cell) return tile;
    return nullptr;
}

TileNavigator& GameWorld::Tile(std::int32_t cell) const {
    TileNavigator* tile = TileAt(cell);
    if (!tile) throw std::runtime_error("no movable tile on cell " + std::to_string(cell));
    return *tile;
}

TileDragHandler& GameWorld::Feedback(const TileNavigator& tile) const {
    auto* feedback = tile.gameObject().GetComponentInChildren<TileDragHandler>(true);
    if (!feedback) throw std::runtime_error("a tile without feedback");
    return *feedback;
}

void GameWorld::Drag(std::int32_t from, const std::vector<engine::Vec3>& points) {
    input.Drag(Centre(from), points);
}

std::string GameWorld::ShapeAt(std::int32_t cell) const {
    auto it = roads->GameGrid().find(cell);
    if (it == roads->GameGrid().end() || !it->second) return {};
    const std::string& name = it->second->name;  // "Road <shape> <variant>"
    if (name.rfind("Road ", 0) != 0) return {};
    // Takes what lies between the prefix and the last space. In "Road End 1" that space is at
    // index 8, so 8 - 5 = 3 characters from index 5 give "End".
    return name.substr(5, name.rfind(' ') - 5);
}

PuzzleLevel GameWorld::Saved() const {
    return ParseLevelDocument(store->SerializeLevel("test"));
}

}  // namespace gameworld
