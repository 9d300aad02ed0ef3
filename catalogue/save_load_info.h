#pragma once
// The editor's status line: what the level store just did, shown for delayTime seconds.

#include <string>

#include "board/save_manager.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "paths/start_finish_editor.h"

class SaveLoadInfo : public engine::Component {
public:
    engine::Ref<SaveManager> saveMan;
    engine::Ref<StartFinishEditor> pathEditor;
    engine::Ref<engine::Text> saveText;
    float delayTime = 2;

    // Shown translated. Every text hides itself after delayTime, so an earlier text may hide a
    // later one early.
    void ShowText(const std::string& text);

protected:
    void Start() override;

private:
    engine::Routine HideText();
};
