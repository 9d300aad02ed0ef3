#pragma once
// The round scene every kiosk game plugs into: the game's round handler, its host link and
// presenter, its settings file, the idle watch, the status line with the start and rules
// buttons, the result sounds and the clean-up, and a log line for every phase. It runs headless
// and in the window.

#include <memory>
#include <string>

#include "engine/scene.h"

namespace Orvanta::Ludexa {
class TuioInput;
}

inline constexpr int kKioskSceneIndex = 6;
inline constexpr const char* kKioskSceneName = "Kiosk";

enum class KioskGame { Ice, Basket, Time };

struct KioskSceneSettings {
    KioskGame game = KioskGame::Ice;
    std::string settingsFile;  // empty: the game's file in the app data's kiosk folder
    std::string animsFolder;   // empty: the app data's presenter scripts
    std::string controlHost = "127.0.0.1";
    std::string controlPort = "4000";
    std::string listenHost = "127.0.0.1";  // where the game takes the host's messages
    std::string listenPort = "4002";
    // Fingers on a touch table; the idle watch counts them when there is one.
    std::shared_ptr<const Orvanta::Ludexa::TuioInput> tuio;
    // Frames run faster than the clock: work that would run beside them runs at once, so a
    // scripted round comes out the same however busy the machine is.
    bool fastFrames = false;
};

void BuildKioskRoundScene(engine::Scene& scene, const KioskSceneSettings& settings);

// "ice", "basket" and "time".
const char* KioskGameName(KioskGame game);
