#pragma once
// A headless puzzle round with the HUD on a canvas over it: the labels, the rule panel, the
// refused-step markers, the path lines and the round's sounds, and a small translation table.

#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "paths/game_state_sound_listener.h"
#include "paths/move_ui_handler.h"
#include "paths/path_visualizer.h"
#include "paths/puzzle_ui_handler.h"
#include "paths/translator.h"
#include "tests/paths/path_world.h"

namespace hudworld {

// Translates the texts it has, and leaves the others as written.
class TestTable : public engine::Component, public ITranslator {
public:
    std::map<std::string, std::string> texts;
    EmptyEvent changed;

    std::string Translate(const std::string& orig) const override {
        auto it = texts.find(orig);
        return it == texts.end() ? orig : it->second;
    }
    EmptyEvent& LocalizationChanged() override { return changed; }
};

class HudWorld : public pathworld::PathWorld {
public:
    HudWorld();

    TestTable* table = nullptr;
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
    void AddHud();
    // What the result and message lines show; empty while hidden.
    std::string Result() const;
    std::string Info() const;
};

}  // namespace hudworld
