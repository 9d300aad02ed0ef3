/*
 * Connects the controls of the settings panel to the settings manager. Start finds the manager,
 * fills the controls from the store and only then subscribes to their changes, so that an edit by
 * the player goes through a Set method to the manager. A control left unset is skipped.
 */
#include "catalogue/settings_handler.h"

#include "catalogue/localization_manager.h"
#include "engine/log.h"

void SettingsHandler::Start() {
    if (!setMan) setMan = FindObjectOfType<SettingsManager>();
    // Without a manager no listener is bound, so the controls never reach the Set methods, which
    // use setMan unchecked.
    if (!setMan) {
        engine::Log::Error("Settings: the settings panel has no settings manager");
        return;
    }
    ShowStoredValues();
    BindControls();
}

void SettingsHandler::ShowStoredValues() {
    // Showing a value is no change: the controls must not write it back.
    if (userName) userName->SetTextWithoutNotify(setMan->Username());
    if (timer) timer->SetIsOnWithoutNotify(setMan->Timer());
    if (nightMode) nightMode->SetIsOnWithoutNotify(setMan->NightMode());
    if (visuals) visuals->SetIsOnWithoutNotify(setMan->Visuals());
    if (shake) shake->SetIsOnWithoutNotify(setMan->Shake());
    UpdateLocalizationDropdown();
}

void SettingsHandler::BindControls() {
    if (userName)
        userName->onValueChanged.Add(this, [this](const std::string& name) { SetUsername(name); });
    if (timer) timer->onValueChanged.Add(this, [this](bool on) { SetTimer(on); });
    if (nightMode) nightMode->onValueChanged.Add(this, [this](bool on) { SetNightMode(on); });
    if (visuals) visuals->onValueChanged.Add(this, [this](bool on) { SetVisuals(on); });
    if (shake) shake->onValueChanged.Add(this, [this](bool on) { SetShake(on); });
    if (localization)
        localization->onValueChanged.Add(this, [this](int locId) { SetLocalization(locId); });
}

void SettingsHandler::UpdateLocalizationDropdown() {
    if (!localization || !setMan) return;
    localization->ClearOptions();
    if (LocalizationManager* table = LocalizationManager::instance())
        localization->AddOptions(table->Languages());
    // Chosen after the options are in, because the stored language id is used as the index into
    // that list: id 2 selects the third language.
    localization->SetValueWithoutNotify(setMan->Localization());
}
