#pragma once
// The shuffle layer: the scrambled start of a level. The level's `r` holds every road tile on
// its solution cell; this layer records on which cell each tile starts (`rs`, -1 for a tile taken
// off the board), which tiles lock others (`l`), the movement radius (`mm`) and the axis of
// single tiles (`mt`). In the level editor the designer clicks tiles away from their solution
// cells, deletes them, scrolls through their axes and sets up locks.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "board/level_types.h"
#include "board/save_level.h"
#include "board/tile_editor.h"
#include "board/tile_origins.h"
#include "engine/input/pointer_handlers.h"
#include "paths/color_list.h"

class NavRoadEditor;
class StartFinishEditor;
class TileNavigator;

class ShuffleEditor : public TileEditor,
                      public ISaveLevel,
                      public ITileOrigins,
                      public ColorList,
                      public engine::IScrollHandler {
public:
    static constexpr std::int32_t deleteId = -1;
    // Where a deleted tile is parked: a border cell, outside the playing area.
    static constexpr std::int32_t kParkingCell = 0;

    engine::Ref<NavRoadEditor> roadEditor;
    engine::Ref<StartFinishEditor> pathEditor;
    std::vector<engine::Rgba> lockColors;           // the universal color, then the path colors
    std::map<std::int32_t, std::int32_t> gameGrid;  // original cell -> current cell
    std::set<std::int32_t> deletedTiles;
    std::map<std::int32_t, std::vector<std::int32_t>> lockGrid;  // locking tile -> locked tiles
    std::map<std::int32_t, int> lockCol;                         // locking tile -> color index
    std::map<std::int32_t, TileMovement> moveTypes;              // only axes set through this layer
    std::int32_t origId = 0;  // the selected tile while editing; 0 is none
    bool forceLock = false;
    int lockColorId = 0;
    std::int32_t maxMove = 2;

    CellType cellType() const override { return CellType::Road; }
    EditType editType() const override { return EditType::Click; }

    // Moves the tile of `originalId` onto a cell; with `control` only where it may go.
    bool ShuffleTile(std::int32_t originalId, std::int32_t shuffleId, bool control);
    virtual bool DeleteTile(std::int32_t id);
    bool LockTile(std::int32_t masterId, std::int32_t id);
    bool UnlockSubTile(std::int32_t masterId, std::int32_t id);
    bool UnlockMasterTile(std::int32_t masterId);
    void SetMaxMove(std::int32_t newMax);
    void SetMoveType(std::int32_t id, TileMovement type);
    // The tile's feedback shows it lifted (on) or resting.
    void ToggleShuffleVisual(std::int32_t id, bool on);
    std::int32_t GetOrigId(std::int32_t shuffleId) const override;

    void forceLockSetup(bool value);
    void LockColor(int value) { lockColorId = value; }
    std::vector<engine::Rgba> colors() const override { return lockColors; }
    std::int32_t MaxMove() const { return maxMove; }
    bool hasDeletedTiles() const { return !deletedTiles.empty(); }
    bool hasDifferentMoveTypes() const { return !moveTypes.empty(); }

    // Scrolling over a tile steps its axis: X, Z, XZ, X ...
    void OnScroll(const engine::PointerEventData& eventData) override;

    bool SaveLevel(PuzzleLevel& levelData) override;
    bool LoadLevel(const PuzzleLevel& levelData) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnInit() override;
    void Reset() override;
    engine::GameObject* PlaceTile(std::int32_t id) override;
    void ClearTile(std::int32_t id) override;

    // The three loading steps, in this order.
    void LoadDeletedTiles(const PuzzleLevel& levelData);
    void LoadShuffledTiles(const PuzzleLevel& levelData);
    void LoadSpecialSettings(const PuzzleLevel& levelData);

    engine::GameObject* TileObject(std::int32_t originalId) const;
    TileNavigator* Navigator(std::int32_t originalId) const;
    // The original cell of the tile standing on `cell`, if one does.
    std::optional<std::int32_t> TileAt(std::int32_t cell) const;
    void RebuildIdentity();
    // A cell of the document on this layer's grid; none when it falls outside.
    std::optional<std::int32_t> DocumentCell(std::int32_t id, GridDimensions grid) const;

private:
    void PlaceLock(std::int32_t id);
    void ClearLock(std::int32_t id);
};
