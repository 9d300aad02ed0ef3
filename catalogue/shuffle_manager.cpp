/*
 * Puts a loaded level's tiles on their starting cells, by replaying the stored start or by random
 * moves, and then starts the round. LoadLevel rebuilds the tile tables and launches Replay or
 * AutoShuffle as a routine, so it returns before the board is ready; both routines end with
 * UpdateOrigPositions. The random shuffle works on holeDict, which maps a hole to the tiles that
 * may step into it and is amended after a successful step. gameGrid and tileGrid share solution
 * cells as keys, so a tile is found by its origin however far it has moved.
 */
#include "catalogue/shuffle_manager.h"

#include <algorithm>
#include <iterator>

#include "board/prop_editor.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "board/tile_navigator.h"
#include "engine/camera.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "paths/goal_evaluator.h"
#include "paths/nav_road_editor.h"
#include "paths/puzzle_evaluator.h"

namespace {

constexpr float kStepWaitVisuals = 0.25f;
constexpr float kSettleVisuals = 1.0f;
constexpr float kSettleNoVisuals = 1.5f;
constexpr std::int32_t kLargestDrawnRadius = 3;
constexpr float kHoverRayLength = 2000;

}  // namespace

std::int32_t DrawShuffleRadius(std::int32_t mm, engine::Random& random) {
    if (mm > kLargestDrawnRadius) return mm;
    // Next excludes its upper bound, hence the + 1: mm 1 draws 1, 2 or 3, and mm 3 gives Next(3,
    // 4), which is 3.
    return random.Next(std::max(mm, 0), kLargestDrawnRadius + 1);
}

void ShuffleManager::Awake() {
    if (!handler) handler = FindObjectOfType<PuzzleGameHandler>();
    ShuffleEditor::Awake();
}

bool ShuffleManager::VisualsOn() const {
    return Round() && Round()->enableVisuals;
}

bool ShuffleManager::LoadLevel(const PuzzleLevel& levelData) {
    // A routine still running for the previous level would go on moving tiles while the tables are
    // rebuilt.
    StopAllRoutines();
    level = levelData.n.value_or("");
    tiles.clear();
    tileGrid.clear();
    holeDict.clear();
    for (std::int32_t cell : levelData.r) {
        auto k = DocumentCell(cell, levelData.d);
        engine::GameObject* tile = k ? TileObject(*k) : nullptr;
        if (!tile) continue;
        TileNavigator* navigator = tile->GetComponent<TileNavigator>();
        // The entry is made even without a navigator, so readers of tileGrid must test the ref;
        // `tiles` takes only real ones.
        tileGrid[*k] = navigator;
        if (navigator) tiles.emplace_back(navigator);
    }
    Reset();
    m_level = levelData;
    if (autoShuffle) {
        // Only the deletions come from the stored start here. They go first because DrawSettings
        // draws no axes once a tile is deleted.
        LoadDeletedTiles(levelData);
        StartRoutine(AutoShuffle(levelData.mm));
    } else {
        StartRoutine(Replay(levelData));
    }
    return true;
}

bool ShuffleManager::DeleteTile(std::int32_t id) {
    // The base layer decides first, and when it refuses nothing here changes. The tile leaves
    // `tiles`, but its key stays in tileGrid.
    if (!ShuffleEditor::DeleteTile(id)) return false;
    engine::GameObject* tile = TileObject(id);
    if (TileNavigator* navigator = tile->GetComponent<TileNavigator>())
        std::erase(tiles, engine::Ref<TileNavigator>(navigator));
    tile->SetActive(false);
    engine().Destroy(*tile);
    return true;
}

// The level is taken by value because the routine runs on after LoadLevel has returned, when a
// reference could dangle.
engine::Routine ShuffleManager::Replay(PuzzleLevel levelData) {
    // With visual aids the player watches the solved board break up.
    if (VisualsOn()) co_await engine::WaitForSeconds(kStepWaitVisuals);
    LoadDeletedTiles(levelData);
    if (VisualsOn()) co_await engine::WaitForSeconds(kStepWaitVisuals);
    LoadShuffledTiles(levelData);
    LoadSpecialSettings(levelData);
    // With a round the wait adds up to the same 1.5 seconds either way: 0.25 + 0.25 + 1.0 with
    // visuals, 1.5 at once without.
    if (Round())
        co_await engine::WaitForSeconds(VisualsOn() ? kSettleVisuals : kSettleNoVisuals);
    else
        co_await engine::EndOfFrame();
    UpdateOrigPositions();
}

engine::Routine ShuffleManager::AutoShuffle(std::int32_t radius) {
    co_await engine::EndOfFrame();
    for (int attempt = 1;; ++attempt) {
        co_await ShuffleSteps(radius);
        if (!acceptShuffle) break;
        PuzzleLevel drawn = m_level;
        // The base version is called by name because this class's SaveLevel reads OrigPos, which
        // still holds the cells from before the attempt until UpdateOrigPositions runs.
        ShuffleEditor::SaveLevel(drawn);
        if (acceptShuffle(drawn)) break;
        engine::Log::Info("Shuffle: attempt " + std::to_string(attempt) + " refused");
        // The tiles go home before the attempt limit is tested, so the last refusal also leaves
        // the solved board.
        PutTilesHome();
        if (attempt >= maxShuffleAttempts) break;
    }
    UpdateOrigPositions();
}

engine::Routine ShuffleManager::ShuffleSteps(std::int32_t radius) {
    const double deadline = time().realtimeSinceStartup + maxShuffleTime;
    DrawSettings(radius);
    // The cast rounds down: at 0.2 steps per tile, 12 tiles give 2 steps and 4 tiles give none.
    int steps = static_cast<int>(shuffleStepsMult * static_cast<float>(tiles.size()));

    propTiles.clear();
    if (propEditor)
        for (const auto& [cell, prop] : propEditor->GameGrid()) propTiles.insert(cell);
    holeDict.clear();
    for (const auto& tile : tiles)
        if (tile) SearchHoles(*tile);

    // With no hole left the shuffle ends as if its steps were used up.
    while (steps > 0 && time().realtimeSinceStartup < deadline && !holeDict.empty()) {
        // A failed step costs a frame but not a step, so the deadline is what bounds a run of
        // failures.
        if (ShuffleStep()) --steps;
        co_await engine::EndOfFrame();
    }
}

void ShuffleManager::PutTilesHome() {
    // Deleted tiles are passed over so that they stay off the board.
    for (const auto& [id, tile] : tileGrid)
        if (tile && !deletedTiles.contains(id)) ShuffleTile(id, id, false);
    // Placed, not stepped: the tiles and the occupancy rule learn their cells anew.
    for (const auto& tile : tiles)
        if (tile) tile->UpdateOrigPos();
    if (Round())
        if (PuzzleEvaluator* board = Round()->puzzleEvaluator()) board->InitGrid();
}

void ShuffleManager::DrawSettings(std::int32_t radius) {
    if (shuffleMaxMove) SetMaxMove(DrawShuffleRadius(radius, randomizer));
    if (!shuffleMoveType || !deletedTiles.empty()) return;
    for (const auto& [id, tile] : tileGrid)
        SetMoveType(id, static_cast<TileMovement>(randomizer.Next(1, 4)));
}

bool ShuffleManager::ShuffleStep() {
    // Next needs a positive size; the caller's loop runs only while holeDict has entries.
    auto hole = std::next(holeDict.begin(), randomizer.Next(static_cast<int>(holeDict.size())));
    const std::int32_t h = hole->first;
    std::vector<engine::Ref<TileNavigator>>& candidates = hole->second;
    // DeleteTile does not touch holeDict, so refs that have gone empty are dropped here. A hole
    // without candidates is removed and the step is not counted.
    std::erase_if(candidates, [](const engine::Ref<TileNavigator>& t) { return !t; });
    if (candidates.empty()) {
        holeDict.erase(hole);
        return false;
    }
    TileNavigator& tile = *candidates[randomizer.Next(static_cast<int>(candidates.size()))];
    const auto before = CellOf(tile);
    tile.HandleMove(GridToWorldPosition(h));
    // A candidate may have moved elsewhere since it was listed for this hole, so success is judged
    // by whether its cell changed.
    if (CellOf(tile) == before) return false;

    const auto original = OriginalIdOf(tile);
    if (!original) return false;
    const std::int32_t vacated = gameGrid[*original];
    gameGrid[*original] = h;
    // A mirrored partner stepped along; its current cell is kept too.
    if (TileNavigator* partner = tile.mirrorTile.Get()) FollowMovedTile(*partner);
    // The hole must go before CheckVacated runs, which skips neighbours still listed as holes and
    // would then miss the tile now standing on h. `tile` refers to the navigator itself, not to
    // the erased list, and stays valid.
    holeDict.erase(h);
    SearchHoles(tile);
    CheckVacated(vacated, tile);
    return true;
}

std::optional<std::int32_t> ShuffleManager::CellOf(const TileNavigator& tile) const {
    std::int32_t cell = 0;
    if (!WorldToGridPosition(tile.transform().position(), cell)) return std::nullopt;
    return cell;
}

std::optional<std::int32_t> ShuffleManager::OriginalIdOf(const TileNavigator& tile) const {
    // Compares identity, not position, so it works wherever the tile stands now.
    for (const auto& [id, navigator] : tileGrid)
        if (navigator == &tile) return id;
    return std::nullopt;
}

void ShuffleManager::FollowMovedTile(const TileNavigator& tile) {
    // The partner's target is not known to the caller, so its cell is read from where it actually
    // stands.
    auto original = OriginalIdOf(tile);
    auto cell = CellOf(tile);
    if (original && cell) gameGrid[*original] = *cell;
}

void ShuffleManager::SearchHoles(TileNavigator& tile) {
    const auto cell = CellOf(tile);
    if (!cell) return;
    for (std::int32_t n : GetNeighbourIds(*cell)) {
        std::int32_t playable = 0;
        // A border cell can never be entered, so it is no hole.
        if (!WorldToGridPosition(GridToWorldPosition(n), playable)) continue;
        if (gameGrid.contains(n) || propTiles.contains(n)) continue;
        holeDict[n].emplace_back(&tile);
    }
}

void ShuffleManager::CheckVacated(std::int32_t vacated, TileNavigator& moved) {
    for (std::int32_t n : GetNeighbourIds(vacated)) {
        if (holeDict.contains(n)) continue;
        const auto standing = TileAt(n);
        if (!standing) continue;
        auto found = tileGrid.find(*standing);
        if (found == tileGrid.end() || !found->second) continue;
        std::vector<engine::Ref<TileNavigator>>& list = holeDict[vacated];
        list.push_back(found->second);
        // The tile that just left may come back only when no other tile borders the cell.
        if (list.size() > 1) std::erase(list, engine::Ref<TileNavigator>(&moved));
    }
}

void ShuffleManager::UpdateOrigPositions() {
    // Origins are set before the round is touched, since the round starts from them. Without a
    // round only the origins change.
    for (const auto& tile : tiles)
        if (tile) tile->UpdateOrigPos();
    PuzzleGameHandler* round = Round();
    if (!round) return;
    if (GoalEvaluator* goals = round->goalEvaluator()) goals->ResetMoves();
    if (PuzzleEvaluator* board = round->puzzleEvaluator()) board->InitGrid();
    round->GameBeforeStart();
}

bool ShuffleManager::SaveLevel(PuzzleLevel& levelData) {
    ShuffleEditor::SaveLevel(levelData);
    // rs is rebuilt in step with r, one entry per road cell. If r is 5, 6, 7, tile 6 is deleted
    // and tile 7 starts on 8, rs becomes 5, -1, 8.
    levelData.rs.clear();
    for (std::int32_t k : levelData.r) {
        if (deletedTiles.contains(k)) {
            levelData.rs.push_back(deleteId);
            continue;
        }
        auto it = tileGrid.find(k);
        std::int32_t start = k;
        if (it != tileGrid.end() && it->second) WorldToGridPosition(it->second->OrigPos(), start);
        levelData.rs.push_back(start);
    }
    return true;
}

void ShuffleManager::SaveCurrentShuffleState() {
    // SaveLevel writes OrigPos as the starting cells, so the current positions must become origins
    // before saving. This also starts the round anew.
    UpdateOrigPositions();
    if (saveMan) saveMan->SaveLevel(level);
}

void ShuffleManager::ResetShuffleState() {
    for (const auto& [id, tile] : tileGrid) {
        if (!tile) continue;
        ShuffleTile(id, id, false);
        tile->gameObject().SetActive(true);
    }
    UpdateOrigPositions();
    deletedTiles.clear();
}

void ShuffleManager::DeleteHoveredTile() {
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::Of(engine()).mousePosition());
    engine::RaycastHit hit;
    if (!engine::Physics(engine()).Raycast(ray, kHoverRayLength, camera->eventMask, hit) ||
        !hit.gameObject)
        return;
    // The collider that was hit may sit on a child of the tile, so the navigator is looked for
    // upwards.
    const auto* navigator = hit.gameObject->GetComponentInParent<TileNavigator>();
    const auto original = navigator ? OriginalIdOf(*navigator) : std::nullopt;
    if (!original || !DeleteTile(*original)) return;
    if (Round())
        if (PuzzleEvaluator* board = Round()->puzzleEvaluator()) board->InitGrid();
}

void ShuffleManager::RemapReferences(const engine::CloneMap& map) {
    ShuffleEditor::RemapReferences(map);
    map.Remap(saveMan);
    map.Remap(handler);
    map.Remap(propEditor);
}
