#pragma once
// The game layer: the level's goal rule (`g`, `f`) and occupancy rule (`c`), installed on the
// round handler's object, and the author (`a`). The editor's drop-downs call the int setters.

#include "board/level_types.h"
#include "board/save_level.h"
#include "engine/engine.h"

class PuzzleGameHandler;

class GameEditor : public engine::Component, public ISaveLevel {
public:
    engine::Ref<engine::GameObject> roadParent;  // what the occupancy rule scans
    engine::Ref<engine::GameObject> propParent;  // the props it keeps tiles off
    engine::Ref<PuzzleGameHandler> handler;      // the scene's single handler when empty

    void SetGoalEvaluator(int type) { SetGoalEvaluator(static_cast<GoalType>(type)); }
    void SetColorEvaluator(int type) { SetColorEvaluator(static_cast<ColorType>(type)); }
    void SetFinishType(int type) { SetFinishType(static_cast<FinishType>(type)); }

    // Replace the rule on the handler's object; the replaced one is destroyed.
    virtual void SetGoalEvaluator(GoalType type);
    virtual void SetColorEvaluator(ColorType type);
    // Sets the finish type of the handler's goal rule.
    void SetFinishType(FinishType type);

    // Throw std::runtime_error when the scene has no round handler, or no rules to save.
    bool SaveLevel(PuzzleLevel& levelData) override;
    bool LoadLevel(const PuzzleLevel& levelData) override;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    PuzzleGameHandler& Handler();
    void InstallGoalEvaluator(GoalType type);
    void InstallColorEvaluator(ColorType type);
};

// The navigation scenes have agent cars and no colors: a plain goal rule and the no-color rule,
// whatever the level says.
class NavGameEditor : public GameEditor {
public:
    using GameEditor::SetColorEvaluator;
    using GameEditor::SetGoalEvaluator;

    void SetGoalEvaluator(GoalType) override { InstallGoalEvaluator(GoalType::Goal); }
    void SetColorEvaluator(ColorType) override { InstallColorEvaluator(ColorType::NoColor); }
};
