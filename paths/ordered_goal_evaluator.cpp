#include "paths/ordered_goal_evaluator.h"

#include "paths/car_navigator.h"
#include "paths/marker_animator.h"
#include "paths/required_block.h"

bool OrderedGoalEvaluator::AllRequirementsMet(CarNavigator* car) const {
    auto goals = subGoals.find(car);
    return goals == subGoals.end() || goals->second.active.empty();
}

void OrderedGoalEvaluator::RegisterCar(CarNavigator* car) {
    RequiredGoalEvaluator::RegisterCar(car);
    subGoals[car] = OrderedSubgoals{car->requiredPos.items(), {}};
}

void OrderedGoalEvaluator::OnPathAddedEvaluate(CarNavigator* car, engine::Vec3,
                                               engine::Vec3 newPosition) {
    if (car->requiredPos.Contains(newPosition))
        PassCheckpoint(subGoals[car], newPosition);
    else if (car->finishPos.contains(newPosition) && !AllRequirementsMet(car))
        TriggerGoalMessage(errorOrder);
    UpdateReached(car, newPosition);
}

void OrderedGoalEvaluator::OnPathRemovedEvaluate(CarNavigator* car, engine::Vec3 oldPosition,
                                                 engine::Vec3 newPosition) {
    const bool tookBack =
        car->requiredPos.Contains(oldPosition) && TakeBackCheckpoint(subGoals[car], oldPosition);
    if (!tookBack && car->finishPos.contains(newPosition) && !AllRequirementsMet(car))
        TriggerGoalMessage(errorOrder);
    UpdateReached(car, newPosition);
}

void OrderedGoalEvaluator::PassCheckpoint(OrderedSubgoals& goals, engine::Vec3 position) {
    // With every checkpoint passed, entering one again (where paths may cover a cell twice)
    // records nothing.
    if (goals.active.empty()) return;
    if (goals.active.front() == position) {
        goals.passed.push_back(goals.active.front());
        goals.active.erase(goals.active.begin());
        return;
    }
    TriggerGoalMessage(errorPartial);
    TriggerRequiredAnimation(goals.active.front());
}

bool OrderedGoalEvaluator::TakeBackCheckpoint(OrderedSubgoals& goals, engine::Vec3 position) {
    if (goals.passed.empty() || !(goals.passed.back() == position)) return false;
    goals.active.insert(goals.active.begin(), goals.passed.back());
    goals.passed.pop_back();
    return true;
}

void OrderedGoalEvaluator::TriggerRequiredAnimation(engine::Vec3 position) {
    if (allReqs.empty())
        for (RequiredBlock* block : engine().FindObjectsOfType<RequiredBlock>())
            allReqs.emplace_back(block);
    for (const engine::Ref<RequiredBlock>& block : allReqs) {
        // The height fit may have lifted the block onto the road; its cell is what counts.
        if (!block || !(OnBoardPlane(block->transform().position()) == position)) continue;
        if (auto* animator = block->GetComponentInChildren<MarkerAnimator>())
            animator->ManualTrigger();
        return;
    }
}
