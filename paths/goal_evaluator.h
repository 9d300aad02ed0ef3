#pragma once
// The goal rule: decides when a car has reached its goal, counts the round's moves and tells
// the round handler through its events. This is the plain rule: a car's goal counts while the
// head of its path stands on one of its finishes. Universal goals (universal blocks, and every
// finish under universal finishes) belong to no car: whoever steps on one claims it, whoever
// gives its cell back releases it. What counts is the puzzle model's goal rule of this kind
// (board/model/goal_rule.h): the component keeps the cars' goals in the model's terms, hands
// it every path step and plays what it answers.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/level_types.h"
#include "board/model/board_state.h"
#include "board/model/goal_rule.h"
#include "core/events.h"
#include "engine/engine.h"

class CarNavigator;
class TileNavigator;

// No car (nullptr) stands for a universal block, which is a goal of its own.
using GoalEvent = engine::Event<CarNavigator*>;

class GoalEvaluator : public engine::Component {
public:
    // position -> notFinish: true for a universal block, false for a universal finish
    using UniversalGoals =
        std::unordered_map<engine::Vec3, bool, engine::Vec3Hash, engine::Vec3ExactEqual>;

    static constexpr const char* descSimple = GoalRule::descSimple;
    static constexpr const char* descCheckpoint = GoalRule::descCheckpoint;
    static constexpr const char* descFinish = GoalRule::descFinish;
    static constexpr const char* errorCheckpoint = GoalRule::errorCheckpoint;

    GoalEvent onGoalAdded;
    GoalEvent onGoalRemoved;  // declared for the handler; no rule raises it
    GoalEvent onGoalReached;
    GoalEvent onGoalLost;
    TextEvent onGoalMessage;

    FinishType finishType = FinishType::Exclusive;
    float delayTime = GoalRule::kDelayTime;
    UniversalGoals uniGoals;      // not claimed yet
    UniversalGoals uniGoalsUsed;  // claimed

    GoalEvaluator();

    virtual std::string description() const { return rule().description(m_board); }
    virtual GoalType type() const { return GoalType::Goal; }
    virtual bool AllRequirementsMet(CarNavigator* car) const;
    virtual void RegisterTile(TileNavigator* tile);
    // Once per car, at the before-start phase.
    virtual void RegisterCar(CarNavigator* car);
    void RegisterUniversalGoal(engine::Vec3 goal, bool notFinish);

    // Every cell step of a car's path or of a movable tile counts.
    std::int32_t moves() const { return m_moves; }
    void ResetMoves() { m_moves = 0; }
    // Moves the round is charged for help (a hint), as if they had been made.
    void AddMoves(std::int32_t count) { m_moves += count; }

    void TriggerGoalReached(CarNavigator* car) { onGoalReached.Raise(car); }
    void TriggerGoalLost(CarNavigator* car) { onGoalLost.Raise(car); }
    void TriggerGoalMessage(const std::string& text) { onGoalMessage.Raise(text); }
    // Raised after `seconds` of game time unless a path step comes first.
    void TriggerGoalMessageDelayed(const std::string& text, float seconds);

    void OnPathAdded(CarNavigator* car, engine::Vec3 oldPosition, engine::Vec3 newPosition);
    void OnPathRemoved(CarNavigator* car, engine::Vec3 oldPosition, engine::Vec3 newPosition);
    void OnTileMoved(TileNavigator* tile, engine::Vec3 oldPosition, engine::Vec3 newPosition);

protected:
    const GoalRule& rule() const { return GoalRuleFor(type()); }
    // The model's view of the car's progress, for the variants' tables; none for a car that
    // never registered.
    const PathState* Progress(const CarNavigator* car) const;
    const PathData* Goals(const CarNavigator* car) const;
    // After each step of the car: the variants bring their tables up to date.
    virtual void OnProgress(CarNavigator* car) { (void)car; }
    // The ordered rule points at the checkpoint it expects next.
    virtual void OnCheckpointFlash(engine::Vec3 position) { (void)position; }

    std::int32_t m_moves = 0;

private:
    std::optional<PathId> PathOf(const CarNavigator* car) const;
    void CountPathStep();
    // The model's events, played as the component's.
    void Play(const BoardEvents& events, CarNavigator* car);
    void SyncUniversalGoals();
    engine::Routine DelayedMessage(std::string text, float seconds);

    std::vector<engine::RoutineId> m_delayedMessages;
    std::shared_ptr<BoardLayout> m_layout;  // the cars' goals and the universal goals
    BoardState m_board;                     // their progress
    std::vector<CarNavigator*> m_cars;      // by path id
};
