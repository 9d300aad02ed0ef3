/*
 * Shows a short message for each save manager event and hides it again after delayTime. Without a
 * saveMan nothing is subscribed, and without a saveText nothing is shown.
 */
#include "board/save_load_info.h"

void SaveLoadInfo::ShowText(const std::string& text) {
    if (!saveText) return;
    saveText->text = text;
    saveText->SetEnabled(true);
    StartRoutine(HideText());
}

void SaveLoadInfo::Start() {
    if (!saveMan) return;
    saveMan->onLevelSaved.Add(this, [this](const std::string&) { ShowText("Level saved!"); });
    saveMan->onLevelLoaded.Add(this, [this](const std::string&) { ShowText("Level loaded!"); });
    saveMan->onLevelDeleted.Add(this, [this](const std::string&) { ShowText("Level deleted!"); });
    saveMan->onLevelError.Add(this, [this](const std::string& text) { ShowText(text); });
}

engine::Routine SaveLoadInfo::HideText() {
    co_await engine::WaitForSeconds(delayTime);
    // Checked again because the text may have been destroyed during the wait.
    if (saveText) saveText->SetEnabled(false);
}
