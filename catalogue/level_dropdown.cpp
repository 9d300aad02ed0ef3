/*
 * Keeps the level editor's lists in step with saving and loading. LevelDropdown rebuilds its names
 * at start and after each save, and SetInput copies a chosen name into the input field.
 * DropdownLoader waits for a level to load, then reads the settings from the round's evaluators
 * and from the editors and selects the matching entries.
 */
#include "catalogue/level_dropdown.h"

#include "catalogue/level_list.h"
#include "catalogue/shuffle_editor.h"
#include "engine/log.h"
#include "paths/goal_evaluator.h"
#include "paths/puzzle_evaluator.h"
#include "paths/rules_editor.h"

namespace {

void Show(const engine::Ref<engine::Dropdown>& list, int value) {
    // Selecting silently keeps a loaded level's values from coming back as user choices through
    // the list's change handlers.
    if (list) list->SetValueWithoutNotify(value);
}

}  // namespace

void LevelDropdown::Start() {
    if (saveMan) saveMan->onLevelSaved.Add(this, [this](const std::string&) { UpdateDropdown(); });
    UpdateDropdown();
}

void LevelDropdown::UpdateDropdown() {
    if (!dropDown) return;
    dropDown->ClearOptions();
    // Entry 0 is empty, so choosing it clears the name input; the file names start at entry 1.
    std::vector<std::string> names{""};
    LevelListSettings settings;
    settings.levelType = SaveManager::levelType;
    settings.lockingEnabled = false;
    settings.readDocuments = false;
    try {
        for (const LevelListItem& item : ListUserLevels(settings, 0)) names.push_back(item.path);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("LOAD: the level folder cannot be read: ") + error.what());
    }
    // Runs after a failed listing too, so the empty entry is still offered.
    dropDown->AddOptions(names);
}

void LevelDropdown::SetInput(int levelId) {
    if (!dropDown || !input || levelId < 0 || levelId >= static_cast<int>(dropDown->options.size()))
        return;
    input->SetText(dropDown->options[static_cast<std::size_t>(levelId)]);
}

void DropdownLoader::Start() {
    EnsureHandler(*this);
    if (!rulesEditor) rulesEditor = FindObjectOfType<RulesEditor>();
    if (!shuffleEditor) shuffleEditor = FindObjectOfType<ShuffleEditor>();
    if (saveMan) saveMan->onLevelLoaded.Add(this, [this](const std::string&) { OnLoaded(); });
}

void DropdownLoader::OnLoaded() {
    if (handler) {
        if (const GoalEvaluator* goals = handler->goalEvaluator()) {
            const GoalType goal = goals->type();
            // These numbers are positions in the list; a goal type other than the two named falls
            // to entry 0.
            Show(dropGoal, goal == GoalType::OrderedGoal    ? 2
                           : goal == GoalType::RequiredGoal ? 1
                                                            : 0);
            // The value serves directly as a list position, as ruleType and maxMove do below, so
            // the entries must keep the order of those values.
            Show(dropFinish, static_cast<int>(goals->finishType));
        }
        if (const PuzzleEvaluator* paths = handler->puzzleEvaluator()) {
            const ColorType color = paths->type();
            Show(dropColor, color == ColorType::Additive ? 1 : color == ColorType::NoColor ? 2 : 0);
        }
    }
    if (rulesEditor) Show(dropRules, static_cast<int>(rulesEditor->ruleType));
    if (shuffleEditor) Show(dropMaxMove, shuffleEditor->maxMove);
}
