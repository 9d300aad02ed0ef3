/*
 * Splits a car's checkpoints into passed and still active ones and flashes the marker of a
 * checkpoint block. OnProgress rebuilds both lists from the path state on each call, so they hold
 * nothing of their own to keep in step.
 */
#include "paths/ordered_goal_evaluator.h"

#include "board/grid_geometry.h"
#include "paths/marker_animator.h"
#include "paths/required_block.h"

void OrderedGoalEvaluator::OnProgress(CarNavigator* car) {
    const PathState* progress = Progress(car);
    if (!progress) return;
    OrderedSubgoals& goals = subGoals[car];
    goals = {};
    const std::vector<CellId>& required = Goals(car)->required;
    // With three checkpoints and orderedPassed at 2, the first two go to passed and the third to
    // active.
    for (std::size_t i = 0; i < required.size(); ++i) {
        const engine::Vec3 position =
            GridGeometry::GridToWorldPosition(required[i].value, GridGeometry::BorderedGridSize());
        (static_cast<std::int32_t>(i) < progress->orderedPassed ? goals.passed : goals.active)
            .push_back(position);
    }
}

void OrderedGoalEvaluator::TriggerRequiredAnimation(engine::Vec3 position) {
    // Gathered once; blocks destroyed later are skipped below as empty references.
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
