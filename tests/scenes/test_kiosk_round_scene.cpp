/*
 * Checks the kiosk script parser on good and bad text, then runs a short script through the round
 * scene of three kiosk games. KioskWorld builds the scene for one game, and the phases are read
 * back from the captured log. The start button refuses a press until the init step has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_handler_base.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "scenes/kiosk_round_scene.h"
#include "scenes/kiosk_script.h"

namespace {

struct KioskWorld {
    explicit KioskWorld(KioskGame game) {
        KioskSceneSettings settings;
        settings.game = game;
        settings.controlPort = "1";  // nobody: the link keeps announcing in the background
        settings.listenPort = "0";
        world.Build([settings](engine::Scene& scene) { BuildKioskRoundScene(scene, settings); },
                    kKioskSceneIndex, kKioskSceneName);
        world.Step();
    }
    // Matches the exact object name and returns null if there is no such button, so callers check
    // before they press.
    engine::Button* ButtonNamed(const std::string& name) {
        for (auto* button : world.engine.FindObjectsOfType<engine::Button>())
            if (button->gameObject().name == name) return button;
        return nullptr;
    }
    engine::HeadlessWorld world;
};

}  // namespace

TEST(KioskScript, StepsParseAndMistakesNameTheirLine) {
    const auto steps = ParseKioskScript(
        "# a round\ninit\n\nwait 1.5  # seconds\npress start\n"
        "touch 10 20\nabort\n");
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[1].seconds, 1.5f);
    EXPECT_EQ(steps[2].name, "start");
    EXPECT_EQ(steps[3].y, 20);
    EXPECT_EQ(steps[4].line, 7);
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"jump", "line 1: unknown step 'jump'"},
        {"init\nwait", "line 2: 'wait' takes 1 argument(s)"},
        {"wait -1", "line 1: '-1' is no number of zero or more"},
        {"wait nan", "line 1: 'nan' is no number of zero or more"},
        {"press quit", "line 1: no button 'quit' (start or rules)"},
        {"start now", "line 1: 'start' takes 0 argument(s)"},
    };
    for (const auto& [text, message] : bad) {
        try {
            ParseKioskScript(text);
            // Reached only if the parser accepted the bad text; without it a missing exception
            // would pass unnoticed.
            ADD_FAILURE() << text;
        } catch (const KioskScriptError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(KioskRoundScene, EveryGameGoesThroughItsPhasesWithTheStartButtonAfterInit) {
    for (KioskGame game : {KioskGame::Ice, KioskGame::Basket, KioskGame::Time}) {
        // Opened before the world so that it also catches messages from building the scene, and
        // new for each game so that phases of the previous one cannot match.
        engine::LogCapture log;
        KioskWorld round(game);
        engine::Button* start = round.ButtonNamed("Start button");
        ASSERT_TRUE(start);
        EXPECT_FALSE(start->Press()) << "before init";
        KioskScriptRunner script(ParseKioskScript("init\npress start\nwin\n"));
        // A single update has to run all three steps, as none of them waits; done() below relies
        // on this.
        script.Update(round.world.engine);
        EXPECT_TRUE(log.Contains("PHASE: init")) << KioskGameName(game);
        // The ice round builds its field and shows its path before play starts.
        EXPECT_EQ(log.Contains("PHASE: started"), game != KioskGame::Ice);
        EXPECT_TRUE(log.Contains("PHASE: won"));
        EXPECT_TRUE(script.done());
    }
}
