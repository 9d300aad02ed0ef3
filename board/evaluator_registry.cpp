/*
 * Turns a goal or color type into a rule component on a given object. Goals and colors each have a
 * constant table of built-in factories and a working table copied from it. Registrations change
 * the working table and lookups read it, while the constant one serves to bring a built-in class
 * back.
 */
#include "board/evaluator_registry.h"

#include <map>

#include "paths/goal_evaluator.h"
#include "paths/occupancy_rules.h"
#include "paths/ordered_goal_evaluator.h"
#include "paths/required_goal_evaluator.h"

namespace {

template <class Rule>
Rule& AddRule(engine::GameObject& host) {
    return host.AddComponent<Rule>();
}

using GoalFactories = std::map<GoalType, EvaluatorRegistry::GoalFactory>;
using ColorFactories = std::map<ColorType, EvaluatorRegistry::ColorFactory>;

const GoalFactories kBuiltInGoals = {{GoalType::Goal, AddRule<GoalEvaluator>},
                                     {GoalType::RequiredGoal, AddRule<RequiredGoalEvaluator>},
                                     {GoalType::OrderedGoal, AddRule<OrderedGoalEvaluator>}};
const ColorFactories kBuiltInColors = {{ColorType::Exclusive, AddRule<SimplePuzzleEvaluator>},
                                       {ColorType::Additive, AddRule<AdditivePuzzleEvaluator>},
                                       {ColorType::NoColor, AddRule<NoColorPuzzlerEvaluator>}};

// The copy is made on the first call, so that call must come after this file's globals are
// initialized.
GoalFactories& Goals() {
    static GoalFactories factories = kBuiltInGoals;
    return factories;
}

ColorFactories& Colors() {
    static ColorFactories factories = kBuiltInColors;
    return factories;
}

template <class Type, class Factory>
void Register(std::map<Type, Factory>& factories, const std::map<Type, Factory>& builtIn, Type type,
              Factory factory) {
    // An empty factory for a type without a built-in class removes the entry, and Find then falls
    // back to the plain rule.
    auto original = builtIn.find(type);
    if (factory)
        factories[type] = std::move(factory);
    else if (original != builtIn.end())
        factories[type] = original->second;
    else
        factories.erase(type);
}

// Values without an enum member get the plain rule.
template <class Type, class Factory>
const Factory& Find(const std::map<Type, Factory>& factories, Type type, Type plain) {
    // at() finds the plain type because it has a built-in entry, which Register can replace but
    // not erase. A type value of 99 without an entry thus gets whatever is registered for the
    // plain type.
    auto found = factories.find(type);
    return found != factories.end() ? found->second : factories.at(plain);
}

}  // namespace

void EvaluatorRegistry::RegisterGoalEvaluator(GoalType type, GoalFactory factory) {
    Register(Goals(), kBuiltInGoals, type, std::move(factory));
}

void EvaluatorRegistry::RegisterColorEvaluator(ColorType type, ColorFactory factory) {
    Register(Colors(), kBuiltInColors, type, std::move(factory));
}

GoalEvaluator& EvaluatorRegistry::AddGoalEvaluator(GoalType type, engine::GameObject& host) {
    return Find(Goals(), type, GoalType::Goal)(host);
}

PuzzleEvaluator& EvaluatorRegistry::AddColorEvaluator(ColorType type, engine::GameObject& host) {
    return Find(Colors(), type, ColorType::Exclusive)(host);
}
