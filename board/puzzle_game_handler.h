#pragma once
// The puzzle's round handler: counts goals, runs the optional countdown, scores the round and
// ends it. Its enabled state is the round's active flag: while off there is no countdown and
// no goal can win the round, but its delayed calls still run.

#include <cstdint>
#include <string>

#include "core/game_handler_base.h"
#include "core/handler_listener.h"
#include "engine/engine.h"

class CarNavigator;
class GoalEvaluator;
class PuzzleEvaluator;

class PuzzleGameHandler : public Orvanta::Ludexa::GameHandlerBase {
public:
    bool enableTimer = false;
    bool enableNightMode = false;
    bool enableVisuals = true;
    bool enableShake = true;
    std::string userName;
    float solveTime = 30;
    std::int32_t maxMoves = 500;
    float restartDelay = 2;
    int menuScene = 0;  // where a won round goes
    float startDelay = 1;
    bool carCollisionAllowed = false;
    std::int32_t goalsReached = 0;
    std::int32_t goals = 0;

    PuzzleEvaluator* puzzleEvaluator() const { return m_puzzleEvaluator.Get(); }
    void SetPuzzleEvaluator(PuzzleEvaluator* evaluator);
    GoalEvaluator* goalEvaluator() const { return m_goalEvaluator.Get(); }
    // Subscribes the goal counting to the new rule. A replaced rule keeps its subscriptions:
    // whoever replaces it removes it.
    void SetGoalEvaluator(GoalEvaluator* evaluator);

    // True stops the clock and keeps reached goals from ending the round.
    void Pause(bool pause) { SetEnabled(!pause); }
    std::int32_t NumPoints() const override;
    float TimeSpent() const { return enableTimer ? solveTime - timer : solveTime; }

    void GameBeforeStart() override;
    void StartGame() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnGoalAdded(CarNavigator* car);
    void OnGoalRemoved(CarNavigator* car);
    void OnGoalReached(CarNavigator* car);
    void OnGoalLost(CarNavigator* car);
    void GoToMenu();

    engine::Ref<PuzzleEvaluator> m_puzzleEvaluator;
    engine::Ref<GoalEvaluator> m_goalEvaluator;
};

// Puzzle components use the handler the scene set, else the scene's single round handler.
// Returns the handler, or nullptr when the scene has none.
PuzzleGameHandler* EnsureHandler(Orvanta::Ludexa::HandlerListener<PuzzleGameHandler>& listener);
