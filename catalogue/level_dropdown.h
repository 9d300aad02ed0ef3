#pragma once
// Aids of the level editor: the list of saved level names, and the rule lists that follow
// each loaded level.

#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "core/handler_listener.h"
#include "engine/engine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"

class RulesEditor;
class ShuffleEditor;

class LevelDropdown : public engine::Component {
public:
    engine::Ref<engine::Dropdown> dropDown;
    engine::Ref<engine::InputField> input;
    engine::Ref<SaveManager> saveMan;

    // Copies the name of entry `levelId` into the name input.
    void SetInput(int levelId);
    // An empty entry, then the names of the level files of the current level type.
    void UpdateDropdown();

protected:
    void Start() override;
};

class DropdownLoader : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    engine::Ref<SaveManager> saveMan;
    engine::Ref<engine::Dropdown> dropGoal;
    engine::Ref<engine::Dropdown> dropColor;
    engine::Ref<engine::Dropdown> dropFinish;
    engine::Ref<engine::Dropdown> dropRules;
    engine::Ref<engine::Dropdown> dropMaxMove;
    engine::Ref<RulesEditor> rulesEditor;      // the scene's when unset
    engine::Ref<ShuffleEditor> shuffleEditor;  // the scene's when unset

protected:
    void Start() override;

private:
    void OnLoaded();
};
