#pragma once
// A headless puzzle round with the HUD's labels on a canvas over it, and a translation table
// of the test's own.

#include <string>
#include <utility>
#include <vector>

#include "catalogue/localization_manager.h"
#include "catalogue/puzzle_ui_handler.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "tests/paths/path_world.h"
#include "tests/testkit/environment.h"

class ProgressManager;

namespace hudworld {

// Holds the data folders for the test's translation table; it must outlive the round.
struct TestFolders {
    testkit::TempDataFolders folders;
};

class HudWorld : private TestFolders, public pathworld::PathWorld {
public:
    HudWorld();

    // A table of English and German (key, German text) rows, in German from the start.
    void UseGermanTable(const std::vector<std::pair<std::string, std::string>>& rows);

    LocalizationManager* table = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Text* levelName = nullptr;
    engine::Text* timer = nullptr;
    engine::Text* points = nullptr;
    engine::Text* goalsText = nullptr;
    engine::Text* moves = nullptr;
    engine::Text* infoText = nullptr;
    ShadowText* gameResult = nullptr;
    ShadowText* gameInfo = nullptr;
    engine::GameObject* timeGO = nullptr;
    engine::AudioSource* beep = nullptr;
    PuzzleUIHandler* hud = nullptr;

    // The HUD comes after the level, as in the game scene.
    void AddHud(ProgressManager* progress = nullptr);
    // What the result and message lines show; empty while hidden.
    std::string Result() const;
    std::string Info() const;
};

}  // namespace hudworld
