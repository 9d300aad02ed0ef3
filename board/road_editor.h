#pragma once
// The road layer: a road tile on every road cell, shaped and turned to join the road cells
// beside it. A tight cell is still saved and shaped, but its neighbours do not count it as
// road, so two parallel roads can lie side by side without joining.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "board/road_tile.h"
#include "board/save_level.h"
#include "board/tile_editor.h"

class RoadEditor : public TileEditor, public ISaveLevel {
public:
    // Every shape needs at least one variant; a shape listed twice is a scene error.
    std::vector<RoadTile> tileTemplates;

    CellType cellType() const override { return CellType::Road; }
    EditType editType() const override { return EditType::ClickAndDrag; }

    const std::map<std::int32_t, engine::Ref<engine::GameObject>>& GameGrid() const {
        return gameGrid;
    }
    const std::set<std::int32_t>& TightTiles() const { return tightTiles; }
    void forceTightTile(bool value) { forceTight = value; }

    bool SaveLevel(PuzzleLevel& levelData) override;
    bool LoadLevel(const PuzzleLevel& levelData) override;

protected:
    void OnInit() override;
    void Reset() override;
    engine::GameObject* PlaceTile(std::int32_t id) override;
    void ClearTile(std::int32_t id) override;
    void OnTileClicked(std::int32_t id) override;

    // Hooks for the movable-tile road layer.
    virtual void OnPlaceTile(std::int32_t /*id*/, engine::GameObject& /*tile*/, RoadType /*type*/) {
    }
    virtual void OnChooseTile(std::int32_t /*id*/, engine::Template& /*tileTemplate*/,
                              RoadType /*type*/) {}
    // Cells of a level that a derived layer covers with tiles of its own after the roads: no
    // road tile is built there, and the roads beside them are shaped without them.
    virtual std::vector<std::int32_t> CellsOfOtherTiles(const PuzzleLevel& /*levelData*/) const {
        return {};
    }

    std::map<std::int32_t, engine::Ref<engine::GameObject>> gameGrid;
    std::map<RoadType, std::vector<engine::Template>> roadTiles;
    std::set<std::int32_t> tightTiles;
    bool forceTight = false;

private:
    void UpdateTile(std::int32_t id);
    const engine::Template& ChooseTemplate(RoadType type);
};
