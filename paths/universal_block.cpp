/*
 * Registers its position as a universal goal once the base block is initialized, provided there is
 * a goal evaluator.
 */
#include "paths/universal_block.h"

#include "paths/goal_evaluator.h"

void UniversalBlock::Initialize() {
    ColorBlock::Initialize();
    if (GoalEvaluator* goals = Goals()) goals->RegisterUniversalGoal(GoalPosition(), true);
}
