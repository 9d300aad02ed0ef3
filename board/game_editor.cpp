/*
 * Carries goal rule, occupancy rule, finish type and author between a level record and the round
 * handler's object. Installing a rule destroys the old component, adds one from the registry and
 * hands it to the handler. Saving reads the types back from the rules the handler holds.
 */
#include "board/game_editor.h"

#include <stdexcept>

#include "board/evaluator_registry.h"
#include "board/puzzle_game_handler.h"
#include "paths/goal_evaluator.h"
#include "paths/puzzle_evaluator.h"

void GameEditor::SetGoalEvaluator(GoalType type) {
    InstallGoalEvaluator(type);
}

void GameEditor::SetColorEvaluator(ColorType type) {
    InstallColorEvaluator(type);
}

void GameEditor::SetFinishType(FinishType type) {
    // Without a goal rule the value is dropped, so a rule has to be installed first.
    if (GoalEvaluator* rule = Handler().goalEvaluator()) rule->finishType = type;
}

bool GameEditor::SaveLevel(PuzzleLevel& levelData) {
    PuzzleGameHandler& round = Handler();
    // Both rules are tested before the first write, so a missing one leaves the record unchanged.
    if (!round.goalEvaluator() || !round.puzzleEvaluator())
        throw std::runtime_error("the round handler has no goal rule or no occupancy rule");
    levelData.g = round.goalEvaluator()->type();
    levelData.c = round.puzzleEvaluator()->type();
    // An empty user name keeps the author already in the record.
    if (!round.userName.empty()) levelData.a = round.userName;
    levelData.f = round.goalEvaluator()->finishType;
    return true;
}

bool GameEditor::LoadLevel(const PuzzleLevel& levelData) {
    // The finish type goes last because it is written into the goal rule installed here. Both rule
    // setters are virtual, so NavGameEditor puts in its fixed rules while the finish type still
    // follows the level.
    SetGoalEvaluator(levelData.g);
    SetColorEvaluator(levelData.c);
    SetFinishType(levelData.f);
    return true;
}

void GameEditor::RemapReferences(const engine::CloneMap& map) {
    map.Remap(roadParent);
    map.Remap(propParent);
    map.Remap(handler);
}

PuzzleGameHandler& GameEditor::Handler() {
    if (!handler) handler = FindObjectOfType<PuzzleGameHandler>();
    if (!handler) throw std::runtime_error("the scene has no round handler");
    return *handler;
}

void GameEditor::InstallGoalEvaluator(GoalType type) {
    PuzzleGameHandler& round = Handler();
    engine::GameObject& host = round.gameObject();
    // A new rule keeps the finish type, so the editor's finish drop-down stays true.
    FinishType finishType = FinishType::Exclusive;
    // The finish type is read before the old component is destroyed.
    if (GoalEvaluator* old = host.GetComponent<GoalEvaluator>()) {
        finishType = old->finishType;
        engine().Destroy(*old);
    }
    GoalEvaluator& rule = EvaluatorRegistry::AddGoalEvaluator(type, host);
    rule.finishType = finishType;
    round.SetGoalEvaluator(&rule);
}

void GameEditor::InstallColorEvaluator(ColorType type) {
    PuzzleGameHandler& round = Handler();
    engine::GameObject& host = round.gameObject();
    if (PuzzleEvaluator* old = host.GetComponent<PuzzleEvaluator>()) engine().Destroy(*old);
    PuzzleEvaluator& rule = EvaluatorRegistry::AddColorEvaluator(type, host);
    // Each install makes a new component, so both parents are set again before the handler
    // receives it.
    rule.parent = roadParent;
    rule.propParent = propParent;
    round.SetPuzzleEvaluator(&rule);
}
