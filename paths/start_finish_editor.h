#pragma once
// The start/finish layer: the paths of a level, each with its start, finishes, checkpoints and
// alternative starts in the path's color, plus the universal blocks. In the level editor each
// press places or removes one block: a path is placed as its start, then its alternative
// starts, checkpoints and alternative finishes, and last its main finish. The layer owns the
// palette of path colors; a new path takes the next free one.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "board/save_level.h"
#include "board/tile_editor.h"
#include "core/events.h"
#include "engine/render/texture.h"
#include "engine/template.h"
#include "paths/color_list.h"

class AltStartBlock;
class ColorBlock;
class FinishBlock;
class RequiredBlock;
class StartBlock;
class UniversalBlock;

// Marker looks of one variant; paths that share a color take successive variants.
struct PathSprites {
    std::shared_ptr<engine::Texture> start;   // starts and alternative starts
    std::shared_ptr<engine::Texture> finish;  // finishes and checkpoints
    engine::Vec3 scales{1, 1, 1};  // x: start markers, y: checkpoint markers, z: finish markers
};

// One path. The id lists run parallel to the block lists.
struct StartFinishPair {
    std::int32_t startId = -1;
    engine::Ref<StartBlock> start;
    std::int32_t finishId = -1;  // -1 while the main finish is not placed
    engine::Ref<FinishBlock> finish;
    std::vector<std::int32_t> requiredIds;  // in checkpoint order
    std::vector<engine::Ref<RequiredBlock>> required;
    engine::Rgba color;
    std::vector<std::int32_t> altStartIds;
    std::vector<engine::Ref<AltStartBlock>> altStart;
    std::vector<std::int32_t> altFinishIds;
    std::vector<engine::Ref<FinishBlock>> altFinish;

    // Every cell of the path.
    std::vector<std::int32_t> cells() const;
};

class StartFinishEditor : public TileEditor, public ISaveLevel, public ColorList {
public:
    static constexpr const char* kNoColors = "No more path colors!";

    ColorEvent onColorsChanged;
    TextEvent onNoColors;
    ClearEvent onClear;  // for every cell this layer clears

    engine::Template startTemplate;
    engine::Template finishTemplate;
    engine::Template requiredTemplate;
    engine::Template universalTemplate;
    engine::Template altStartTemplate;
    engine::Template altFinishTemplate;
    std::vector<PathSprites> pathSprites;

    // The colors still free for new paths, the next one first; the scene sets the palette.
    std::vector<engine::Rgba> pathColors;
    // The whole palette, as the level document counts its color indices.
    std::vector<engine::Rgba> backupColors;
    std::map<std::int32_t, std::shared_ptr<StartFinishPair>> pairGrid;
    std::map<std::int32_t, engine::Ref<UniversalBlock>> uniGrid;
    std::shared_ptr<StartFinishPair> currentPair;  // its start is placed, its main finish not

    CellType cellType() const override { return CellType::StartFinish; }
    EditType editType() const override { return EditType::Click; }
    std::vector<engine::Rgba> colors() const override { return pathColors; }

    // What the next press places; the editor's toggles set them.
    void forceRequiredGoal(bool value) { forceRequired = value; }
    void forceUniversalGoal(bool value) { forceUniversal = value; }
    void forceAlternativeStart(bool value) { forceAltStart = value; }
    void forceAlternativeFinish(bool value) { forceAltFinish = value; }
    void forceSameColor(bool value) { useSameColor = value; }

    StartFinishPair* GetPair(std::int32_t id) const;
    // Makes a palette color the next one; the first color (index 0) already is.
    void SetNextPathColor(int colorId);
    void SetNextPathColor(engine::Rgba color);

    // Throws std::runtime_error for a path whose color is not in the palette.
    bool SaveLevel(PuzzleLevel& levelData) override;
    // Throws LevelDocumentError for a path without start or finish, a color outside the
    // palette, or a cell used twice.
    bool LoadLevel(const PuzzleLevel& levelData) override;

protected:
    void OnInit() override;
    void Reset() override;
    engine::GameObject* PlaceTile(std::int32_t id) override;
    void ClearTile(std::int32_t id) override;

    bool forceRequired = false;
    bool forceUniversal = false;
    bool forceAltStart = false;
    bool forceAltFinish = false;
    bool useSameColor = false;

private:
    enum class Marker { Start, Checkpoint, Finish };

    engine::GameObject* PlaceUniversal(std::int32_t id);
    engine::GameObject* PlaceInPath(std::int32_t id, StartFinishPair& path);
    engine::GameObject* PlaceStart(std::int32_t id);
    // A block of `path` from the template, a child of the path's start block.
    template <class Block>
    Block* CreatePathBlock(const engine::Template& blockTemplate, std::int32_t id,
                           const StartFinishPair& path);
    void ApplyMarkerSprite(ColorBlock& block, const StartFinishPair& path, Marker marker) const;
    int SameColorPaths(engine::Rgba color) const;
    bool ClearPartOfPath(std::int32_t id, StartFinishPair& path);
    void ClearPath(const std::shared_ptr<StartFinishPair>& path);
    void Forget(std::int32_t id);
    void DestroyBlocks(const StartFinishPair& path);
    void ClearUniversal(std::int32_t id);
    void LoadPath(const StartBlockData& data, GridDimensions grid);
};
