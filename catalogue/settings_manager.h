#pragma once
// The player's settings in the persistent key-value store. Nothing is cached: every property
// reads the store, every setter writes it. When created, the settings are pushed into the
// round handler's flags and the stored language into the localization table.

#include <memory>
#include <string>
#include <string_view>

#include "board/puzzle_game_handler.h"
#include "core/handler_listener.h"
#include "engine/kv_store.h"

class SettingsManager : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    static constexpr std::string_view userKey = "username";
    static constexpr std::string_view timerKey = "timer";
    static constexpr std::string_view nightKey = "night";
    static constexpr std::string_view visualsKey = "visuals";
    static constexpr std::string_view shakeKey = "shake";
    static constexpr std::string_view localizationKey = "local";

    // Absent keys read as: timer off, night mode, visual aids and shake on, the first language,
    // no user name.
    bool Timer() const;
    void SetTimer(bool on);
    bool NightMode() const;
    void SetNightMode(bool on);
    bool Visuals() const;
    void SetVisuals(bool on);
    bool Shake() const;
    void SetShake(bool on);
    int Localization() const;
    // Also switches the localization table to that language.
    void SetLocalization(int locId);
    std::string Username() const;
    void SetUsername(const std::string& name);

    // Copies the settings into the round handler's flags, when there is a handler.
    void ApplySettings();
    // Makes the stored values durable on disk.
    void SaveSettings() { m_store->Save(); }

    engine::KeyValueStore& store() const { return *m_store; }

protected:
    void Awake() override;

private:
    bool ReadFlag(std::string_view key, bool fallback) const;
    void WriteFlag(std::string_view key, bool on);

    std::unique_ptr<engine::KeyValueStore> m_store;
};
