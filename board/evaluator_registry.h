#pragma once
// Which goal rule and which occupancy rule the game layer installs for a level's `g` and `c`.
// The game's own rule classes are built in; other code may register a class of its own for a
// type (from the composition root: a registration hidden in a static library could be dropped
// by the linker). A type without a class gets the plain rule.

#include <functional>

#include "board/level_types.h"
#include "engine/engine.h"

class GoalEvaluator;
class PuzzleEvaluator;

class EvaluatorRegistry {
public:
    // Each adds its rule as a component of the given object and returns it.
    using GoalFactory = std::function<GoalEvaluator&(engine::GameObject&)>;
    using ColorFactory = std::function<PuzzleEvaluator&(engine::GameObject&)>;

    // An empty factory brings the built-in class back.
    static void RegisterGoalEvaluator(GoalType type, GoalFactory factory);
    static void RegisterColorEvaluator(ColorType type, ColorFactory factory);

    static GoalEvaluator& AddGoalEvaluator(GoalType type, engine::GameObject& host);
    static PuzzleEvaluator& AddColorEvaluator(ColorType type, engine::GameObject& host);
};
