#pragma once
// The prop layer: decoration on cells beside the roads, saved in the level's `h`. Props placed
// through AddRandomProp (by the generators) are not recorded and so never saved.

#include <cstdint>
#include <map>
#include <vector>

#include "board/save_level.h"
#include "board/tile_editor.h"

class PropEditor : public TileEditor, public ISaveLevel {
public:
    std::vector<engine::Template> tileTemplates;
    bool randomOffset = true;  // a little off the cell centre, so rows of props look natural
    float yOffset = 0;

    CellType cellType() const override { return CellType::Prop; }
    EditType editType() const override { return EditType::ClickAndDrag; }

    const std::map<std::int32_t, engine::Ref<engine::GameObject>>& GameGrid() const {
        return gameGrid;
    }
    engine::GameObject* AddRandomProp(std::int32_t id) { return PlaceTile(id); }
    // A prop at a world pose, ready for the tiles' prop test; not recorded in the cell map.
    engine::GameObject& PlaceProp(const engine::Template& propTemplate, engine::GameObject* under,
                                  engine::Vec3 position, float rotation);

    bool SaveLevel(PuzzleLevel& levelData) override;
    bool LoadLevel(const PuzzleLevel& levelData) override;

protected:
    void Reset() override;
    engine::GameObject* PlaceTile(std::int32_t id) override;
    void ClearTile(std::int32_t id) override;

    std::map<std::int32_t, engine::Ref<engine::GameObject>> gameGrid;

private:
    engine::Vec2 DrawOffset() const;
};
