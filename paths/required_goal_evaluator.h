#pragma once
// Checkpoints in any order: a car's finish counts only once its path has covered every one of
// its checkpoints.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "paths/goal_evaluator.h"
#include "paths/position_set.h"

class RequiredGoalEvaluator : public GoalEvaluator {
public:
    // car -> its checkpoints not passed yet
    std::unordered_map<CarNavigator*, PositionSet> subGoals;

    std::string description() const override { return descCheckpoint; }
    GoalType type() const override { return GoalType::RequiredGoal; }
    bool AllRequirementsMet(CarNavigator* car) const override;
    void RegisterCar(CarNavigator* car) override;

protected:
    void OnPathAddedEvaluate(CarNavigator* car, engine::Vec3 oldPosition,
                             engine::Vec3 newPosition) override;
    void OnPathRemovedEvaluate(CarNavigator* car, engine::Vec3 oldPosition,
                               engine::Vec3 newPosition) override;

    // Raises reached or lost when the car's goal changed with its head now at `head`. A goal
    // counts while the head stands on a finish with every checkpoint met, and at most once: a
    // step from one counted finish onto another, or from a finish back onto a checkpoint cell
    // the path covers twice, can neither count the car twice nor keep a goal it has left.
    void UpdateReached(CarNavigator* car, engine::Vec3 head);

private:
    std::unordered_set<CarNavigator*> m_reached;
};
