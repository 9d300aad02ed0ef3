/*
 * Runs one round: events from the GoalEvaluator move two counters, the round is won when the
 * reached goals catch up with the known ones, and the optional countdown loses it. Awake finds the
 * evaluators, Start switches the component off, and StartGame switches it on once startDelay has
 * passed. Both endings switch it off first and then schedule what follows as a routine.
 */
#include "board/puzzle_game_handler.h"

#include <algorithm>
#include <cmath>

#include "paths/goal_evaluator.h"
#include "paths/puzzle_evaluator.h"

namespace {

constexpr std::int32_t kMinBase = 10;

}  // namespace

void PuzzleGameHandler::SetPuzzleEvaluator(PuzzleEvaluator* evaluator) {
    m_puzzleEvaluator.Reset(evaluator);
}

void PuzzleGameHandler::SetGoalEvaluator(GoalEvaluator* evaluator) {
    m_goalEvaluator.Reset(evaluator);
    if (!evaluator) return;
    evaluator->onGoalReached.Add(this, [this](CarNavigator* car) { OnGoalReached(car); });
    evaluator->onGoalLost.Add(this, [this](CarNavigator* car) { OnGoalLost(car); });
    evaluator->onGoalAdded.Add(this, [this](CarNavigator* car) { OnGoalAdded(car); });
    evaluator->onGoalRemoved.Add(this, [this](CarNavigator* car) { OnGoalRemoved(car); });
}

// With 100 cells, 20 moves, 12.7 seconds left and night mode on, the base is 1000 - 20 = 980, the
// bonus is cut to 12, and the score is 2 * 992 = 1984. Four cells give a power of 8, which the
// minimum raises to 10.
std::int32_t PuzzleGameHandler::NumPoints() const {
    // Without its rules the scene is broken; score what is there rather than crash.
    const std::int32_t cells = m_puzzleEvaluator ? m_puzzleEvaluator->cellCount() : 0;
    const std::int32_t moves = m_goalEvaluator ? m_goalEvaluator->moves() : 0;
    // Night mode and hidden visuals do not stack; both together still double the score once.
    const std::int32_t multiplier = enableNightMode || !enableVisuals ? 2 : 1;
    const float power = static_cast<float>(std::pow(static_cast<double>(cells), 1.5));
    const std::int32_t base = std::max(kMinBase, static_cast<std::int32_t>(power) - moves);
    const std::int32_t timeBonus = enableTimer ? static_cast<std::int32_t>(timer) : 0;
    return multiplier * (base + timeBonus);
}

void PuzzleGameHandler::GameBeforeStart() {
    GameHandlerBase::GameBeforeStart();
    StartRoutine(DelayMethod([this] { StartGame(); }, startDelay));
}

void PuzzleGameHandler::StartGame() {
    GameHandlerBase::StartGame();
    SetEnabled(true);
}

void PuzzleGameHandler::Awake() {
    timer = solveTime;
    // An evaluator that was set earlier is kept, so its goal events are not subscribed a second
    // time here.
    if (!m_goalEvaluator) SetGoalEvaluator(FindObjectOfType<GoalEvaluator>());
    if (!m_puzzleEvaluator) SetPuzzleEvaluator(FindObjectOfType<PuzzleEvaluator>());
}

void PuzzleGameHandler::Start() {
    InitGame();
    // Nothing runs until the board is laid out and the round started.
    SetEnabled(false);
}

void PuzzleGameHandler::Update() {
    if (!enableTimer) return;
    timer -= time().deltaTime;
    if (timer > 0) return;
    SetEnabled(false);
    // The last step usually overshoots below zero, which would give a negative time bonus and a
    // TimeSpent above solveTime.
    timer = 0;
    GameFailed();
    StartRoutine(DelayRestart(restartDelay));
}

void PuzzleGameHandler::OnGoalAdded(CarNavigator*) {
    ++goals;
}

void PuzzleGameHandler::OnGoalRemoved(CarNavigator*) {
    --goals;
}

void PuzzleGameHandler::OnGoalLost(CarNavigator*) {
    --goalsReached;
}

void PuzzleGameHandler::OnGoalReached(CarNavigator*) {
    ++goalsReached;
    // Goals reached while the component is off are still counted, but do not win the round.
    if (!enabled() || goalsReached < goals) return;
    SetEnabled(false);
    WinGame();
    StartRoutine(DelayMethod([this] { GoToMenu(); }, restartDelay));
}

void PuzzleGameHandler::GoToMenu() {
    engine().LoadScene(menuScene);
}

PuzzleGameHandler* EnsureHandler(Orvanta::Ludexa::HandlerListener<PuzzleGameHandler>& listener) {
    // The handler found is stored in the listener, so later calls skip the search while it exists.
    if (!listener.handler) listener.handler = listener.FindObjectOfType<PuzzleGameHandler>();
    return listener.handler.Get();
}
