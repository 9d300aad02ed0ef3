#pragma once
// The rules layer: links two paths by a rule. A prerequisite pair holds the second path (the
// slave) back until the first path's car (the master) has arrived; a mirror pair moves both
// cars together, mirrored. In the editor a press on a cell of one path and then on a cell of
// another makes a pair of the kind chosen in `ruleType`.

#include <cstdint>
#include <map>
#include <memory>

#include "board/level_types.h"
#include "board/save_level.h"
#include "board/tile_editor.h"

class StartFinishEditor;
class StartBlock;

class RulesEditor : public TileEditor, public ISaveLevel {
public:
    struct RulePair {
        std::int32_t masterId = -1;
        std::int32_t slaveId = -1;
        virtual ~RulePair() = default;
    };
    struct PrerequisitePair : RulePair {};
    struct MirrorPair : RulePair {
        MirrorMovement mirrorType = MirrorMovement::None;
    };

    engine::Ref<StartFinishEditor> startFinish;
    MirrorMovement ruleType = MirrorMovement::None;              // None makes prerequisite pairs
    std::map<std::int32_t, std::shared_ptr<RulePair>> pairGrid;  // both cells of each pair
    std::shared_ptr<RulePair> currentPair;  // has its master, waits for its slave

    CellType cellType() const override { return CellType::Rules; }
    EditType editType() const override { return EditType::Click; }
    void UpdateRuleType(int value) { ruleType = static_cast<MirrorMovement>(value); }

    bool SaveLevel(PuzzleLevel& levelData) override;
    // Throws LevelDocumentError when a mirror pair has no kind.
    bool LoadLevel(const PuzzleLevel& levelData) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnInit() override;
    void Reset() override;
    engine::GameObject* PlaceTile(std::int32_t id) override;
    void ClearTile(std::int32_t id) override;
    virtual void ApplyRule(RulePair& pair);
    virtual void ClearRule(RulePair& pair);

    // Drops every rule on the path at `id`, which the start/finish layer is clearing.
    void ClearFromPath(std::int32_t id);
    StartBlock* StartAt(std::int32_t id) const;

private:
    void LoadPair(std::int32_t master, std::int32_t slave, GridDimensions grid);
    void CancelPendingPair();
};
