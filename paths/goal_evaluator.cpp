#include "paths/goal_evaluator.h"

#include "board/tile_navigator.h"
#include "paths/car_navigator.h"

namespace {

// Moves a universal goal between the unclaimed and the claimed table, keeping its kind.
void MoveUniversalGoal(GoalEvaluator::UniversalGoals& from, GoalEvaluator::UniversalGoals& to,
                       engine::Vec3 position) {
    auto entry = from.find(position);
    to.insert(*entry);
    from.erase(entry);
}

}  // namespace

std::string GoalEvaluator::description() const {
    return uniGoals.empty() ? descSimple : descCheckpoint;
}

bool GoalEvaluator::AllRequirementsMet(CarNavigator*) const {
    return true;
}

void GoalEvaluator::RegisterTile(TileNavigator* tile) {
    tile->onTileMoved().Add(this, [this](TileNavigator* t, engine::Vec3 from, engine::Vec3 to) {
        OnTileMoved(t, from, to);
    });
}

void GoalEvaluator::RegisterCar(CarNavigator* car) {
    car->onPathAdded.Add(this, [this](CarNavigator* c, engine::Vec3 oldPos, engine::Vec3 newPos) {
        OnPathAdded(c, oldPos, newPos);
    });
    car->onPathRemoved.Add(this, [this](CarNavigator* c, engine::Vec3 oldPos, engine::Vec3 newPos) {
        OnPathRemoved(c, oldPos, newPos);
    });
    if (finishType == FinishType::Universal) {
        for (engine::Vec3 finish : car->finishPos) RegisterUniversalGoal(finish, false);
        car->finishPos.clear();
    }
    onGoalAdded.Raise(car);
}

void GoalEvaluator::RegisterUniversalGoal(engine::Vec3 goal, bool notFinish) {
    uniGoals[goal] = notFinish;
    // Universal finishes add no goal of their own: each car already counts as one.
    if (notFinish) onGoalAdded.Raise(nullptr);
}

void GoalEvaluator::TriggerGoalMessageDelayed(const std::string& text, float seconds) {
    if (engine::RoutineId id = StartRoutine(DelayedMessage(text, seconds)))
        m_delayedMessages.push_back(id);
}

engine::Routine GoalEvaluator::DelayedMessage(std::string text, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    TriggerGoalMessage(text);
}

void GoalEvaluator::CountPathStep() {
    for (engine::RoutineId id : m_delayedMessages) StopRoutine(id);
    m_delayedMessages.clear();
    ++m_moves;
}

void GoalEvaluator::OnPathAdded(CarNavigator* car, engine::Vec3 oldPosition,
                                engine::Vec3 newPosition) {
    CountPathStep();
    if (auto goal = uniGoals.find(newPosition); goal != uniGoals.end()) {
        const bool notFinish = goal->second;
        if (notFinish || AllRequirementsMet(car)) {
            MoveUniversalGoal(uniGoals, uniGoalsUsed, newPosition);
            TriggerGoalReached(notFinish ? nullptr : car);
        } else {
            TriggerGoalMessageDelayed(errorCheckpoint, delayTime);
        }
    }
    OnPathAddedEvaluate(car, oldPosition, newPosition);
}

void GoalEvaluator::OnPathRemoved(CarNavigator* car, engine::Vec3 oldPosition,
                                  engine::Vec3 newPosition) {
    CountPathStep();
    if (auto goal = uniGoalsUsed.find(oldPosition); goal != uniGoalsUsed.end()) {
        const bool notFinish = goal->second;
        if (notFinish || AllRequirementsMet(car)) {
            MoveUniversalGoal(uniGoalsUsed, uniGoals, oldPosition);
            TriggerGoalLost(notFinish ? nullptr : car);
        } else {
            TriggerGoalMessageDelayed(errorCheckpoint, delayTime);
        }
    }
    OnPathRemovedEvaluate(car, oldPosition, newPosition);
}

void GoalEvaluator::OnTileMoved(TileNavigator*, engine::Vec3, engine::Vec3) {
    ++m_moves;
}

void GoalEvaluator::OnPathAddedEvaluate(CarNavigator* car, engine::Vec3 oldPosition,
                                        engine::Vec3 newPosition) {
    // Lost before reached: a step from one finish onto another must not count the car twice,
    // not even for a moment, or the round could be won while another car is still on its way.
    if (car->finishPos.contains(oldPosition)) TriggerGoalLost(car);
    if (car->finishPos.contains(newPosition)) TriggerGoalReached(car);
}

void GoalEvaluator::OnPathRemovedEvaluate(CarNavigator* car, engine::Vec3 oldPosition,
                                          engine::Vec3 newPosition) {
    OnPathAddedEvaluate(car, oldPosition, newPosition);
}
