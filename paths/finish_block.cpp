/*
 * Picks the finish marker's tint and opacity; with no goal evaluator to ask, the finish takes its
 * own path's colour.
 */
#include "paths/finish_block.h"

#include "engine/render/sprite_renderer.h"
#include "paths/goal_evaluator.h"

void FinishBlock::InitColor() {
    const GoalEvaluator* goals = Goals();
    const bool universal = goals && goals->finishType == FinishType::Universal;
    if (engine::SpriteRenderer* sprite = MarkerSprite())
        TintKeepingAlpha(*sprite, universal ? engine::Rgba::White() : pathColor);
}

void FinishBlock::ToggleAlternative(bool alternative) {
    ToggleAlpha(alternative ? alternativeAlpha : 1.0f);
}
