/*
 * Tints the checkpoint's sprites in its path's color and, at initialization, fits the block to the
 * round's goal rule: it is switched off unless checkpoints count, and scaled by its place in the
 * start block's list when they are ordered.
 */
#include "paths/required_block.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "paths/ordered_goal_evaluator.h"
#include "paths/start_block.h"

void RequiredBlock::InitColor() {
    for (engine::SpriteRenderer* sprite :
         gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        TintKeepingAlpha(*sprite, pathColor);
}

void RequiredBlock::Initialize() {
    ColorBlock::Initialize();
    GoalEvaluator* goals = Goals();
    // A missing evaluator fails this cast too, so the block is then switched off as well.
    if (!dynamic_cast<RequiredGoalEvaluator*>(goals)) {
        gameObject().SetActive(false);  // the plain rule ignores checkpoints
        return;
    }
    if (dynamic_cast<OrderedGoalEvaluator*>(goals)) InitOrder();
}

void RequiredBlock::InitOrder() {
    if (!dynamic_cast<OrderedGoalEvaluator*>(Goals())) return;
    const engine::GameObject* parent = gameObject().parent();
    const StartBlock* start = parent ? parent->GetComponentInParent<StartBlock>() : nullptr;
    // At least two checkpoints are needed, or the division by n - 1 below would be by zero.
    if (!start || start->requiredBlocks.size() < 2 || gameObject().childCount() == 0) return;
    const auto& order = start->requiredBlocks;
    auto place = std::find(order.begin(), order.end(), this);
    if (place == order.end()) return;
    const float i = static_cast<float>(place - order.begin());
    const float n = static_cast<float>(order.size());
    // With the default scales, four checkpoints get 0.5, 1, 1.5 and 2.
    const float s = minScale + (maxScale - minScale) * i / (n - 1);
    gameObject().child(0).transform().localScale = {s, 1, s};
}
