#pragma once
// The settings window of the menu and of a paused round: timer, night mode, visual aids, camera
// shake, language and player name, each stored at once and used from the next round on.

#include "catalogue/settings_handler.h"
#include "engine/engine.h"

// Hidden until opened; its Back button closes it. The panel's controls show the stored values
// when it first opens.
SettingsHandler& AddSettingsPanel(engine::GameObject& canvas, SettingsManager& settings);
