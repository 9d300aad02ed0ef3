#pragma once
// A kiosk game's tuning from its settings file, read when the scene is made, before the other
// components first become active. In development builds the S key writes the current values
// back. A file that cannot be read is reported and changes nothing.

#include <exception>
#include <filesystem>
#include <string>

#include "engine/data_folders.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "kiosk/idle_input_handler.h"
#include "kiosk/init_listeners.h"
#include "kiosk/settings_xml.h"

namespace Orvanta::Ludexa {

#ifdef NDEBUG
inline constexpr bool kDevelopmentBuild = false;
#else
inline constexpr bool kDevelopmentBuild = true;
#endif

template <class T, class S>
class SettingsLoaderBase : public engine::Component {
public:
    engine::Ref<T> handler;
    // Where the file is; empty: the game's file in the app data's kiosk folder.
    std::string settingsFile;
    bool allowSaving = kDevelopmentBuild;

protected:
    S data;
    std::string filePath;

    // The file name without ".ini".
    virtual std::string ProductName() const = 0;
    virtual void ApplySettings() = 0;
    virtual void CollectSettings() = 0;

    void Awake() override {
        filePath = settingsFile.empty()
                       ? (engine::AppDataFolder() / "kiosk" / (ProductName() + ".ini")).string()
                       : settingsFile;
        engine::Log::Info("Settings: " + filePath);
        LoadSettings();
    }
    void Update() override {
        if (allowSaving && engine::Input::Of(engine()).GetKeyDown(engine::Key::S)) SaveSettings();
    }

    // False when there is no file or it cannot be read; the scene's values then stay.
    bool LoadSettings() {
        std::error_code missing;
        if (!std::filesystem::is_regular_file(filePath, missing)) return false;
        try {
            data = ReadSettings<S>(engine::ReadText(filePath));
        } catch (const std::exception& error) {
            engine::Log::Error("Settings: " + filePath + ": " + error.what() +
                               "; the scene's values stay");
            return false;
        }
        engine::Log::Info("LOAD:" + DescribeSettings(data));
        ApplySettings();
        return true;
    }
    // False, with the reason logged, when the file cannot be written.
    bool SaveSettings() {
        CollectSettings();
        try {
            engine::WriteText(filePath, WriteSettings(data));
        } catch (const std::exception& error) {
            engine::Log::Error("Settings: " + filePath + ": " + error.what());
            return false;
        }
        engine::Log::Info("SAVE:" + DescribeSettings(data));
        return true;
    }

    // The fields every game has: language, the host link's and the idle watch's times, and the
    // start without a host (last, once everything else is in place).
    template <class Link>
    void ApplyCommon(const engine::Ref<Link>& controller,
                     const engine::Ref<IdleInputHandler>& idleInput) {
        if (handler) handler->localization = data.localization;
        // The link of a reloaded scene removed itself; the surviving one keeps its times.
        if (controller) {
            controller->roundFinishGuest = data.roundFinishGuest;
            controller->roundFinishReguser = data.roundFinishReguser;
        }
        if (idleInput) {
            idleInput->timeForWarning = data.timeForWarning;
            idleInput->timeForRestart = data.timeForRestart;
        }
    }
    template <class Link>
    void CollectCommon(S& collected, const engine::Ref<Link>& controller,
                       const engine::Ref<IdleInputHandler>& idleInput) const {
        if (handler) collected.localization = handler->localization;
        if (controller) {
            collected.roundFinishGuest = controller->roundFinishGuest;
            collected.roundFinishReguser = controller->roundFinishReguser;
        }
        if (idleInput) {
            collected.timeForWarning = idleInput->timeForWarning;
            collected.timeForRestart = idleInput->timeForRestart;
        }
        // Kept from the file: no object holds it.
        collected.startButtonVisibilty = data.startButtonVisibilty;
    }

    // Makes the start usable at once, without the host's start command.
    void RunInitOnHandler() {
        if (!data.startButtonVisibilty || !handler) return;
        for (engine::Component* component :
             handler->gameObject().template GetComponents<engine::Component>())
            if (auto* onInit = dynamic_cast<IOnInit*>(component)) {
                onInit->RunInit();
                return;
            }
    }
};

}  // namespace Orvanta::Ludexa
