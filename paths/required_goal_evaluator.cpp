#include "paths/required_goal_evaluator.h"

#include "paths/car_navigator.h"

bool RequiredGoalEvaluator::AllRequirementsMet(CarNavigator* car) const {
    auto goals = subGoals.find(car);
    return goals == subGoals.end() || goals->second.empty();
}

void RequiredGoalEvaluator::RegisterCar(CarNavigator* car) {
    GoalEvaluator::RegisterCar(car);
    subGoals[car] = PositionSet(car->requiredPos.begin(), car->requiredPos.end());
}

void RequiredGoalEvaluator::OnPathAddedEvaluate(CarNavigator* car, engine::Vec3,
                                                engine::Vec3 newPosition) {
    if (car->requiredPos.Contains(newPosition))
        subGoals[car].erase(newPosition);
    else if (car->finishPos.contains(newPosition) && !AllRequirementsMet(car))
        TriggerGoalMessageDelayed(errorCheckpoint, delayTime);
    UpdateReached(car, newPosition);
}

void RequiredGoalEvaluator::OnPathRemovedEvaluate(CarNavigator* car, engine::Vec3 oldPosition,
                                                  engine::Vec3 newPosition) {
    // Taking a checkpoint cell back makes it required again, even where the rest of the path
    // still covers that cell.
    if (car->requiredPos.Contains(oldPosition))
        subGoals[car].insert(oldPosition);
    else if (car->finishPos.contains(newPosition) && !AllRequirementsMet(car))
        TriggerGoalMessageDelayed(errorCheckpoint, delayTime);
    UpdateReached(car, newPosition);
}

void RequiredGoalEvaluator::UpdateReached(CarNavigator* car, engine::Vec3 head) {
    const bool reached = car->finishPos.contains(head) && AllRequirementsMet(car);
    if (reached == m_reached.contains(car)) return;
    if (reached) {
        m_reached.insert(car);
        TriggerGoalReached(car);
    } else {
        m_reached.erase(car);
        TriggerGoalLost(car);
    }
}
