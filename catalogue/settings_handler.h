#pragma once
// The settings panel: shows the stored settings when it opens and stores every change at once.

#include <string>

#include "catalogue/settings_manager.h"
#include "engine/engine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

class SettingsHandler : public engine::Component {
public:
    engine::Ref<SettingsManager> setMan;  // the scene's when unset
    engine::Ref<engine::InputField> userName;
    engine::Ref<engine::Toggle> timer;
    engine::Ref<engine::Toggle> nightMode;
    engine::Ref<engine::Toggle> visuals;
    engine::Ref<engine::Toggle> shake;
    engine::Ref<engine::Dropdown> localization;

    void SetTimer(bool on) { setMan->SetTimer(on); }
    void SetNightMode(bool on) { setMan->SetNightMode(on); }
    void SetVisuals(bool on) { setMan->SetVisuals(on); }
    void SetShake(bool on) { setMan->SetShake(on); }
    void SetUsername(const std::string& name) { setMan->SetUsername(name); }
    void SetLocalization(int locId) { setMan->SetLocalization(locId); }
    // Lists the localization table's languages with the stored one chosen.
    void UpdateLocalizationDropdown();

protected:
    void Start() override;

private:
    void ShowStoredValues();
    void BindControls();
};
