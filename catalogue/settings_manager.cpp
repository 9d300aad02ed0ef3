/*
 * Keeps the player's settings as typed values in one key-value store. Awake opens the store first,
 * since the getters and setters all go through it, and then pushes the stored values out to the
 * round handler and the localization table. On/off settings share ReadFlag and WriteFlag, which
 * keep them as 1 and 0.
 */
#include "catalogue/settings_manager.h"

#include <exception>

#include "catalogue/localization_manager.h"
#include "engine/log.h"

namespace {

std::unique_ptr<engine::KeyValueStore> OpenStore() {
    try {
        return std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::OpenDefault());
    } catch (const std::exception& error) {
        // The file is left alone; this run keeps its settings in memory only.
        engine::Log::Error(std::string("Settings: ") + error.what() +
                           "; settings are kept for this run only");
        return std::make_unique<engine::KeyValueStore>(":memory:");
    }
}

}  // namespace

void SettingsManager::Awake() {
    m_store = OpenStore();
    EnsureHandler(*this);
    ApplySettings();
    if (LocalizationManager* table = LocalizationManager::instance())
        table->SetCurrentLangId(Localization());
}

bool SettingsManager::ReadFlag(std::string_view key, bool fallback) const {
    // Anything above 0 counts as on. With no "night" key stored, NightMode passes true, the
    // fallback becomes 1, and 1 > 0 gives true.
    return m_store->GetInt(key, fallback ? 1 : 0) > 0;
}

void SettingsManager::WriteFlag(std::string_view key, bool on) {
    m_store->SetInt(key, on ? 1 : 0);
}

bool SettingsManager::Timer() const {
    return ReadFlag(timerKey, false);
}
void SettingsManager::SetTimer(bool on) {
    WriteFlag(timerKey, on);
}
bool SettingsManager::NightMode() const {
    return ReadFlag(nightKey, true);
}
void SettingsManager::SetNightMode(bool on) {
    WriteFlag(nightKey, on);
}
bool SettingsManager::Visuals() const {
    return ReadFlag(visualsKey, true);
}
void SettingsManager::SetVisuals(bool on) {
    WriteFlag(visualsKey, on);
}
bool SettingsManager::Shake() const {
    return ReadFlag(shakeKey, true);
}
void SettingsManager::SetShake(bool on) {
    WriteFlag(shakeKey, on);
}
int SettingsManager::Localization() const {
    return m_store->GetInt(localizationKey, 0);
}
std::string SettingsManager::Username() const {
    return m_store->GetString(userKey, "");
}
void SettingsManager::SetUsername(const std::string& name) {
    m_store->SetString(userKey, name);
}

void SettingsManager::SetLocalization(int locId) {
    m_store->SetInt(localizationKey, locId);
    if (LocalizationManager* table = LocalizationManager::instance())
        table->SetCurrentLangId(locId);
}

void SettingsManager::ApplySettings() {
    PuzzleGameHandler* round = handler.Get();
    // The setters write the store but not the round's flags, so a changed setting reaches the
    // round handler when this runs again. Without a handler there is nothing to copy into, and the
    // store still holds the values.
    if (!round) return;
    round->enableTimer = Timer();
    round->enableNightMode = NightMode();
    round->userName = Username();
    round->enableVisuals = Visuals();
    round->enableShake = Shake();
    round->localization = static_cast<Orvanta::Ludexa::LocalizationType>(Localization());
}
