/*
 * Shows store and path editor events as a translated line that a routine switches off after
 * delayTime. Start connects the events, and each of them ends in ShowText.
 */
#include "catalogue/save_load_info.h"

#include "catalogue/localization_manager.h"

void SaveLoadInfo::ShowText(const std::string& text) {
    if (!saveText) return;
    LocalizationManager* loc = LocalizationManager::instance();
    saveText->text = loc ? loc->Translate(text) : text;
    saveText->SetEnabled(true);
    StartRoutine(HideText());
}

void SaveLoadInfo::Start() {
    // Used for the events whose argument is itself the message; the saved, loaded and deleted
    // events below ignore their argument and show a fixed text.
    auto show = [this](const std::string& text) { ShowText(text); };
    if (pathEditor) pathEditor->onNoColors.Add(this, show);
    if (!saveMan) return;
    saveMan->onLevelSaved.Add(this, [this](const std::string&) { ShowText("Level saved!"); });
    saveMan->onLevelLoaded.Add(this, [this](const std::string&) { ShowText("Level loaded!"); });
    saveMan->onLevelDeleted.Add(this, [this](const std::string&) { ShowText("Level deleted!"); });
    saveMan->onLevelError.Add(this, show);
}

engine::Routine SaveLoadInfo::HideText() {
    co_await engine::WaitForSeconds(delayTime);
    if (saveText) saveText->SetEnabled(false);
}
