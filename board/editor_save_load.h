#pragma once
// The level editor's save and load buttons: the level's file name comes from a text input.

#include "board/save_manager.h"
#include "engine/engine.h"
#include "engine/ui/input_field.h"

class EditorSaveLoad : public engine::Component {
public:
    engine::Ref<engine::InputField> level;
    engine::Ref<SaveManager> saveMan;
    LevelType levelType = LevelType::User;

    void SaveLevel();
    void LoadLevel();

protected:
    // The editor works in its own level folder.
    void Awake() override { SaveManager::levelType = levelType; }
};
