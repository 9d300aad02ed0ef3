/*
 * Edits the layer that scrambles a level: where each road tile starts, which tiles are removed,
 * which tiles lock others and how each may move. Tiles belong to the road editor and are named by
 * their original id, the cell they have in the solved road; gameGrid maps that id to the cell
 * where the tile stands now. Clicks arrive at PlaceTile and ClearTile, which edit either positions
 * or locks depending on forceLock, with origId holding the selected tile and 0 meaning none.
 * SaveLevel and LoadLevel carry this state to and from the level document, and loading needs the
 * road tiles to exist already.
 */
#include "catalogue/shuffle_editor.h"

#include <algorithm>

#include "board/tile_drag_handler.h"
#include "board/tile_navigator.h"
#include "engine/camera.h"
#include "engine/physics/physics_world.h"
#include "paths/nav_road_editor.h"
#include "paths/start_finish_editor.h"

namespace {

// How far the scroll ray looks for a tile.
constexpr float kScrollRayLength = 2000;

// Steps through 1, 2, 3 and back to 1. A tile of type 0 goes to 1 and does not return to 0 by
// scrolling.
TileMovement NextMoveType(TileMovement current) {
    const int type = static_cast<int>(current);
    return static_cast<TileMovement>(type > 2 ? 1 : type + 1);
}

}  // namespace

// White takes index 0, so path color n stands at index n + 1. Saved lock colors are indices into
// this list, which makes its order part of the level's meaning.
void ShuffleEditor::OnInit() {
    lockColors = {engine::Rgba::White()};
    if (pathEditor)
        lockColors.insert(lockColors.end(), pathEditor->pathColors.begin(),
                          pathEditor->pathColors.end());
}

void ShuffleEditor::Reset() {
    TileEditor::Reset();
    deletedTiles.clear();
    lockGrid.clear();
    lockCol.clear();
    moveTypes.clear();
    origId = 0;
    RebuildIdentity();
}

void ShuffleEditor::RebuildIdentity() {
    gameGrid.clear();
    if (!roadEditor) return;
    for (const auto& [id, tile] : roadEditor->GameGrid()) gameGrid[id] = id;
}

engine::GameObject* ShuffleEditor::TileObject(std::int32_t originalId) const {
    if (!roadEditor) return nullptr;
    auto it = roadEditor->GameGrid().find(originalId);
    return it == roadEditor->GameGrid().end() ? nullptr : it->second.Get();
}

TileNavigator* ShuffleEditor::Navigator(std::int32_t originalId) const {
    engine::GameObject* tile = TileObject(originalId);
    return tile ? tile->GetComponent<TileNavigator>() : nullptr;
}

// Searches the map backwards, from current cell to original id, by walking through the entries. A
// moved tile is found at its new cell and no longer at its old one.
std::optional<std::int32_t> ShuffleEditor::TileAt(std::int32_t cell) const {
    for (const auto& [original, current] : gameGrid)
        if (current == cell) return original;
    return std::nullopt;
}

std::int32_t ShuffleEditor::GetOrigId(std::int32_t shuffleId) const {
    return TileAt(shuffleId).value_or(shuffleId);
}

// With control set, the tile's navigator must allow the target cell; loading and undoing pass
// false to place a tile regardless. The height is kept and only x and z change. On false, neither
// the tile nor gameGrid has been touched.
bool ShuffleEditor::ShuffleTile(std::int32_t originalId, std::int32_t shuffleId, bool control) {
    engine::GameObject* tile = TileObject(originalId);
    if (!tile) return false;
    if (control) {
        const TileNavigator* navigator = tile->GetComponent<TileNavigator>();
        if (!navigator || !navigator->IsPosAllowed(shuffleId)) return false;
    }
    const engine::Vec3 centre = GridToWorldPosition(shuffleId);
    tile->transform().SetPosition({centre.x, tile->transform().position().y, centre.z});
    gameGrid[originalId] = shuffleId;
    return true;
}

// The tile object is parked, not destroyed, so ClearTile can bring it back to its own cell later.
bool ShuffleEditor::DeleteTile(std::int32_t id) {
    if (!ShuffleTile(id, kParkingCell, false)) return false;
    deletedTiles.insert(id);
    return true;
}

void ShuffleEditor::SetMaxMove(std::int32_t newMax) {
    maxMove = newMax;
    if (!roadEditor) return;
    for (const auto& [id, tile] : roadEditor->GameGrid())
        if (tile)
            if (auto* navigator = tile->GetComponent<TileNavigator>())
                navigator->UpdateMaxMove(newMax);
}

void ShuffleEditor::SetMoveType(std::int32_t id, TileMovement type) {
    TileNavigator* navigator = Navigator(id);
    if (!navigator) return;
    // The type is recorded only for a tile with a navigator, so moveTypes, and with it the saved
    // list, holds just the tiles whose type was set here.
    navigator->UpdateMoveType(type);
    moveTypes[id] = type;
}

bool ShuffleEditor::LockTile(std::int32_t masterId, std::int32_t id) {
    engine::GameObject* master = TileObject(masterId);
    TileNavigator* lockedTile = Navigator(id);
    // A tile locking itself could never be opened.
    if (!master || !lockedTile || masterId == id) return false;
    TileNavigator* key = master->GetComponent<TileNavigator>();
    // The key tile gets a navigator if it has none, since the lock list lives there. The tile to
    // be locked must already have one.
    if (!key) key = &roadEditor->AddNavigationSupport(*master);
    if (std::find(key->lockedTiles.begin(), key->lockedTiles.end(), lockedTile) ==
        key->lockedTiles.end())
        key->lockedTiles.emplace_back(lockedTile);
    if (lockColorId >= 0 && lockColorId < static_cast<int>(lockColors.size()))
        key->lockColor = lockColors[lockColorId];
    key->RefreshLockState();
    auto [entry, created] = lockGrid.try_emplace(masterId);
    if (created) lockCol[masterId] = lockColorId;
    if (std::find(entry->second.begin(), entry->second.end(), id) == entry->second.end())
        entry->second.push_back(id);
    return true;
}

bool ShuffleEditor::UnlockSubTile(std::int32_t masterId, std::int32_t id) {
    TileNavigator* key = Navigator(masterId);
    TileNavigator* lockedTile = Navigator(id);
    if (!key || !lockedTile) return false;
    std::erase(key->lockedTiles, engine::Ref<TileNavigator>(lockedTile));
    lockedTile->Lock(false);
    if (auto it = lockGrid.find(masterId); it != lockGrid.end()) std::erase(it->second, id);
    return true;
}

bool ShuffleEditor::UnlockMasterTile(std::int32_t masterId) {
    TileNavigator* key = Navigator(masterId);
    if (!key) return false;
    // Drops the list without unlocking the tiles in it, which is why ClearLock first releases each
    // of them through UnlockSubTile.
    key->lockedTiles.clear();
    key->RefreshLockState();
    lockGrid.erase(masterId);
    lockCol.erase(masterId);
    return true;
}

void ShuffleEditor::ToggleShuffleVisual(std::int32_t id, bool on) {
    TileNavigator* navigator = Navigator(id);
    if (!navigator) return;
    auto* feedback = navigator->gameObject().GetComponentInChildren<TileDragHandler>(true);
    if (!feedback) return;
    if (on)
        feedback->MoveStart(navigator);
    else
        feedback->MoveEnd(navigator);
}

void ShuffleEditor::forceLockSetup(bool value) {
    forceLock = value;
    origId = 0;
}

engine::GameObject* ShuffleEditor::PlaceTile(std::int32_t id) {
    levelGrid.erase(id);  // the layer's cells are its tiles, kept in gameGrid
    if (roadEditor && gameGrid.size() != roadEditor->GameGrid().size()) RebuildIdentity();
    if (forceLock) {
        PlaceLock(id);
        return nullptr;
    }
    // The first click selects and the second moves: clicking cell 12 with an unmoved tile sets
    // origId to 12, and clicking 15 then sets gameGrid[12] to 15 if the navigator allows it.
    if (origId == 0) {
        if (auto tile = TileAt(id)) {
            origId = *tile;
            ToggleShuffleVisual(origId, true);
        }
        return nullptr;
    }
    // A refused cell keeps the selection, so the designer can pick another one.
    if (id != origId && !ShuffleTile(origId, id, true)) return nullptr;
    ToggleShuffleVisual(origId, false);
    origId = 0;
    return nullptr;
}

// Clicking 12, 15 and 18 makes tile 12 the key for 15 and 18, if they are unmoved. Clicking 12
// again ends the selection.
void ShuffleEditor::PlaceLock(std::int32_t id) {
    const std::int32_t tile = TileAt(id).value_or(0);
    if (tile == origId)
        origId = 0;
    else if (origId == 0)
        origId = tile;
    else
        LockTile(origId, tile);  // the selection stays for the next tile to lock
}

void ShuffleEditor::ClearTile(std::int32_t id) {
    if (forceLock) {
        ClearLock(id);
        return;
    }
    // A tile on its own cell is deleted, while a moved one is sent home first. A tile from 12
    // standing on 15 goes back to 12 on the first clear, and clearing 12 then deletes it.
    if (auto tile = TileAt(id)) {
        if (id == *tile)
            DeleteTile(*tile);
        else
            ShuffleTile(*tile, *tile, false);
        if (origId != 0) ToggleShuffleVisual(origId, false);
        origId = 0;
        return;
    }
    // No tile stands here, so clearing the home cell of a deleted tile restores it.
    if (deletedTiles.contains(id) && ShuffleTile(id, id, false)) deletedTiles.erase(id);
}

void ShuffleEditor::ClearLock(std::int32_t id) {
    auto tile = TileAt(id);
    if (!tile) return;
    if (auto it = lockGrid.find(*tile); it != lockGrid.end()) {
        // A copy, because UnlockSubTile erases from the very list being walked.
        const std::vector<std::int32_t> locked = it->second;
        for (std::int32_t sub : locked) UnlockSubTile(*tile, sub);
        UnlockMasterTile(*tile);
        origId = 0;
        return;
    }
    std::vector<std::int32_t> masters;
    for (const auto& [master, locked] : lockGrid)
        if (std::find(locked.begin(), locked.end(), *tile) != locked.end())
            masters.push_back(master);
    for (std::int32_t master : masters) UnlockSubTile(master, *tile);
}

void ShuffleEditor::OnScroll(const engine::PointerEventData& eventData) {
    engine::Camera* camera = engine::Camera::main(engine());
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(eventData.position);
    for (const engine::RaycastHit& hit :
         engine::Physics(engine()).RaycastAll(ray.origin, ray.direction, kScrollRayLength)) {
        TileNavigator* navigator =
            hit.gameObject ? hit.gameObject->GetComponentInParent<TileNavigator>() : nullptr;
        if (!navigator) continue;
        std::int32_t cell = 0;
        WorldToGridPosition(navigator->transform().position(), cell);
        // The hit gives the cell where the tile stands now, while move types are kept by original
        // id, so the cell is translated back first.
        SetMoveType(GetOrigId(cell), NextMoveType(navigator->moveType));
        return;
    }
}

std::optional<std::int32_t> ShuffleEditor::DocumentCell(std::int32_t id,
                                                        GridDimensions grid) const {
    // Ids of a document on this grid are taken as they stand; another grid's are converted
    // by column and row like every other layer's, so they never name an unrelated tile.
    if (grid == gridSize) return id;
    return ConvertedId(id, grid);
}

bool ShuffleEditor::SaveLevel(PuzzleLevel& levelData) {
    levelData.rs.clear();
    // rs runs parallel to r, so r must be filled before this. With r holding 12, 13, 14, tile 12
    // moved to 15 and 13 deleted, rs becomes 15, deleteId, 14.
    for (std::int32_t k : levelData.r) {
        if (deletedTiles.contains(k)) {
            levelData.rs.push_back(deleteId);
            continue;
        }
        auto it = gameGrid.find(k);
        levelData.rs.push_back(it == gameGrid.end() ? k : it->second);
    }
    levelData.l.clear();
    for (const auto& [master, locked] : lockGrid) {
        auto color = lockCol.find(master);
        levelData.l.push_back({master, locked, color == lockCol.end() ? 0 : color->second});
    }
    levelData.mm = maxMove;
    levelData.mt.clear();
    for (const auto& [id, type] : moveTypes)
        levelData.mt.push_back({id, static_cast<std::int32_t>(type)});
    return true;
}

bool ShuffleEditor::LoadLevel(const PuzzleLevel& levelData) {
    // Refills gameGrid from the road layer before the steps below change it. Positions are placed
    // without the navigator's check, so the movement limit, set last, cannot refuse them.
    Reset();
    LoadDeletedTiles(levelData);
    LoadShuffledTiles(levelData);
    LoadSpecialSettings(levelData);
    return true;
}

void ShuffleEditor::LoadDeletedTiles(const PuzzleLevel& levelData) {
    const std::size_t count = std::min(levelData.r.size(), levelData.rs.size());
    for (std::size_t i = 0; i < count; ++i)
        if (levelData.rs[i] == deleteId)
            if (auto tile = DocumentCell(levelData.r[i], levelData.d)) DeleteTile(*tile);
}

void ShuffleEditor::LoadShuffledTiles(const PuzzleLevel& levelData) {
    // Tiles past the end of a short `rs` stay where the road layer put them.
    const std::size_t count = std::min(levelData.r.size(), levelData.rs.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (levelData.rs[i] == deleteId) continue;
        auto tile = DocumentCell(levelData.r[i], levelData.d);
        auto start = DocumentCell(levelData.rs[i], levelData.d);
        if (tile && start) ShuffleTile(*tile, *start, false);
    }
}

void ShuffleEditor::LoadSpecialSettings(const PuzzleLevel& levelData) {
    for (const LockBlockData& lock : levelData.l) {
        // LockTile takes the color from this member, so it is set for each block before its tiles.
        // An index of 2 picks the second path color, as white holds 0.
        lockColorId = lock.c;
        auto master = DocumentCell(lock.m, levelData.d);
        for (std::int32_t id : lock.s)
            if (auto locked = DocumentCell(id, levelData.d); master && locked)
                LockTile(*master, *locked);
    }
    lockColorId = 0;
    SetMaxMove(levelData.mm);
    for (const MoveTypeData& type : levelData.mt)
        if (auto tile = DocumentCell(type.t, levelData.d))
            SetMoveType(*tile, static_cast<TileMovement>(type.m));
}

void ShuffleEditor::RemapReferences(const engine::CloneMap& map) {
    TileEditor::RemapReferences(map);
    map.Remap(roadEditor);
    map.Remap(pathEditor);
}
