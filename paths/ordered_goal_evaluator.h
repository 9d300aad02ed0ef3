#pragma once
// Checkpoints in a fixed order: only the next expected checkpoint can be passed, and only the
// last passed one can be taken back. A checkpoint entered out of order records nothing, so the
// path must be undone and drawn again through the expected one.

#include <string>
#include <unordered_map>
#include <vector>

#include "board/model/goal_rule.h"
#include "paths/required_goal_evaluator.h"

class RequiredBlock;

struct OrderedSubgoals {
    std::vector<engine::Vec3> active;  // still to pass, the next expected first
    std::vector<engine::Vec3> passed;  // passed, the last passed last
};

class OrderedGoalEvaluator : public RequiredGoalEvaluator {
public:
    static constexpr const char* descOrder = OrderedGoalRule::descOrder;
    static constexpr const char* errorOrder = OrderedGoalRule::errorOrder;
    static constexpr const char* errorPartial = OrderedGoalRule::errorPartial;

    std::unordered_map<CarNavigator*, OrderedSubgoals> subGoals;
    // The scene's checkpoint blocks, gathered the first time one has to flash.
    std::vector<engine::Ref<RequiredBlock>> allReqs;

    GoalType type() const override { return GoalType::OrderedGoal; }

    // Flashes the marker of the checkpoint block standing at `position`.
    void TriggerRequiredAnimation(engine::Vec3 position);

protected:
    void OnProgress(CarNavigator* car) override;
    void OnCheckpointFlash(engine::Vec3 position) override { TriggerRequiredAnimation(position); }
};
