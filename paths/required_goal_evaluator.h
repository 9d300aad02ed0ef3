#pragma once
// Checkpoints in any order: a car's finish counts only once its path has covered every one of
// its checkpoints.

#include <string>
#include <unordered_map>

#include "paths/goal_evaluator.h"
#include "paths/position_set.h"

class RequiredGoalEvaluator : public GoalEvaluator {
public:
    // car -> its checkpoints not passed yet
    std::unordered_map<CarNavigator*, PositionSet> subGoals;

    GoalType type() const override { return GoalType::RequiredGoal; }

protected:
    void OnProgress(CarNavigator* car) override;
};
