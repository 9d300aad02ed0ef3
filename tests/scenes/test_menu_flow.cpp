/*
 * Runs the app's registered scenes headless and walks the player's ways through them: from the
 * menu over the loading scene into a round and back, with settings, shuffled and generated levels,
 * a tutorial and the exit. The fixture writes a campaign of four small levels into temporary
 * folders before it loads the menu. Widgets are tapped at their place on the screen, and RunUntil
 * bridges scene changes that take several frames. Pointers into a scene are looked up again after
 * a change, because the objects go with their scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/grid_geometry.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "catalogue/level_button_initializer.h"
#include "catalogue/load_async.h"
#include "catalogue/progress_manager.h"
#include "catalogue/settings_handler.h"
#include "catalogue/shuffle_manager.h"
#include "engine/headless_world.h"
#include "engine/input/input_injector.h"
#include "engine/text_file.h"
#include "engine/ui/ui.h"
#include "scenes/app_scenes.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/puzzle_game_scene.h"
#include "scenes/random_level_scene.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

namespace {

// A straight road with one piece pushed aside; sliding it back and driving wins.
std::string Straight(const std::string& name) {
    // With 19 columns the road from 40 to 46 lies in one row. The list "rs" holds where the tiles
    // start: the fourth has 62 instead of 43, and 62 - 19 = 43, so it begins one row up.
    return R"({"d":{"x":19,"y":15},"r":[40,41,42,43,44,45,46],"rs":[40,41,42,62,44,45,46],)"
           R"("s":[{"s":[40],"f":[46],"c":0,"r":[]}],"a":"Tileways","n":")" +
           name + R"("})";
}

engine::Vec3 Centre(std::int32_t cell) {
    return GridGeometry::GridToWorldPosition(cell, GridGeometry::BorderedGridSize());
}

// The whole game headless, started on its menu, with a campaign of four levels.
class MenuFlow : public testing::Test {
protected:
    void SetUp() override {
        // The list and the level files are written before the scenes are registered and loaded, so
        // that the menu finds them when it starts.
        engine::WriteText(
            folders.App() / "ScenesList",
            R"({"campaignNames":["Roads/one","Roads/two","Roads/three","Roads/four"]})");
        fs::create_directories(folders.App() / "campaign" / "Roads");
        for (const char* name : {"one", "two", "three", "four"})
            engine::WriteText(folders.App() / "campaign" / "Roads" / (std::string(name) + ".sav"),
                              Straight(name));
        RegisterAppScenes(world.engine);
        world.engine.LoadSceneNow(kMenuSceneIndex);
        world.Step(3);
    }
    void TearDown() override {
        // These selections are static and would otherwise still be set when the next case loads
        // its menu.
        SaveManager::asyncLoadPath.clear();
        SaveManager::asyncLoadName.clear();
        SaveManager::levelType = LevelType::Full;
    }

    // Collects the cards from the lists of full levels only, in the order of the buttons, so index
    // 1 is "two". The pointers belong to the menu scene and must be fetched again after it was
    // reloaded.
    std::vector<QRLoadOnClick*> Campaign() const {
        std::vector<QRLoadOnClick*> cards;
        for (auto* list : world.engine.FindObjectsOfType<QRExtraLevelButtonInitializer>())
            if (list->levelType == LevelType::Full)
                for (const auto& button : list->buttons) cards.push_back(button.Get());
        return cards;
    }
    // A card counts as locked while its lock object is active.
    std::vector<bool> Locks() const {
        std::vector<bool> locked;
        for (QRLoadOnClick* card : Campaign()) locked.push_back(card->lockGo->activeSelf());
        return locked;
    }
    // A press and release on the middle of a widget, as a finger does.
    void Tap(const engine::GameObject& widget) {
        input.Click(engine::ScreenRectOf(widget).center());
        world.Step();
    }
    // Takes a step after each move so that every cell is met in a frame of its own; the pointer
    // does not jump from the first cell to the last.
    void DragOver(engine::Vec3 from, const std::vector<std::int32_t>& cells) {
        input.PressAt(from);
        world.Step();
        for (std::int32_t cell : cells) {
            input.MoveTo(Centre(cell));
            world.Step();
        }
        input.Release();
        world.Step();
    }
    // The engine may have no active scene during a change, so this is checked before the name is
    // read.
    bool InScene(const char* name) const {
        return world.engine.activeScene() && world.engine.activeScene()->name() == name;
    }

    // Declared before the world so that the folders are there when it starts and are removed only
    // after it is gone.
    testkit::TempDataFolders folders;
    engine::HeadlessWorld world;
    engine::InputInjector input{world};
};

TEST_F(MenuFlow, ALevelChosenInTheMenuIsPlayedToItsWinAndTheMenuShowsTheResult) {
    ASSERT_EQ(Campaign().size(), 4u);
    // With nothing won yet, three levels are open and the fourth is locked.
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, true}));

    Tap(Campaign()[1]->gameObject());
    ASSERT_TRUE(world.RunUntil([this] { return InScene(kLoadingSceneName); }, 1));
    auto* loading = world.engine.FindObjectOfType<LoadAsyncUIHandler>();
    ASSERT_NE(loading, nullptr);
    // The load button stays hidden until the level is ready to open, so a tap before this point
    // would miss it.
    ASSERT_TRUE(world.RunUntil([loading] { return loading->loadButton->activeSelf(); }, 2));
    Tap(*loading->loadButton);

    PuzzleGameHandler* round = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Looked up anew in each frame, since the handler exists only once the game scene has
            // loaded; it must also be enabled before the drags can count.
            round = world.engine.FindObjectOfType<PuzzleGameHandler>();
            return InScene("Game") && round && round->enabled();
        },
        10));
    EXPECT_EQ(world.engine.GetScene(kLoadingSceneName), nullptr);
    EXPECT_EQ(SaveManager::asyncLoadPath, "Roads/two");

    // The loose tile slides from 62 down to 43 first, for the car's road from 40 to 46 has a gap
    // there until then.
    DragOver(Centre(62), {43});
    DragOver(Centre(40), {41, 42, 43, 44, 45, 46});
    // Nothing is pressed here: the won round leads back to the menu by itself.
    ASSERT_TRUE(world.RunUntil([this] { return InScene(kMenuSceneName); }, 10));
    world.Step(3);

    ProgressData best;
    auto* progress = world.engine.FindObjectOfType<ProgressManager>();
    ASSERT_TRUE(progress->GetProgress("Roads/two", LevelType::Full, best));
    // The caption is compared with the stored result, so the case does not depend on how the moves
    // are counted.
    EXPECT_EQ(Campaign()[1]->progText->text, "Best:\n" + std::to_string(best.steps) + " Moves");
    EXPECT_EQ(Campaign()[1]->levelName->text, ">two<");
    // One win opens the fourth level.
    EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false}));
}

// Searches all loaded scenes, not just the active one, and throws when the name is missing because
// it returns a reference.
engine::GameObject& Named(engine::Engine& engine, const std::string& name) {
    for (engine::Scene* scene : engine.loadedScenes())
        if (engine::GameObject* found = scene->FindByName(name)) return *found;
    throw std::runtime_error("no " + name);
}

TEST_F(MenuFlow, SettingsChosenInTheMenuHoldInTheNextRound) {
    Tap(Named(world.engine, "Settings button"));
    auto* panel = world.engine.FindObjectOfType<SettingsHandler>();
    ASSERT_NE(panel, nullptr);
    world.Step();
    // The tap below flips the toggle, so it has to be off beforehand for "on" to prove anything.
    ASSERT_FALSE(panel->timer->isOn());
    Tap(panel->timer->gameObject());
    EXPECT_TRUE(panel->timer->isOn());
    input.Tap(engine::Key::Escape);  // closes the window
    world.Step();
    EXPECT_FALSE(panel->gameObject().activeSelf());

    Tap(Campaign()[0]->gameObject());
    ASSERT_TRUE(world.RunUntil([this] { return InScene(kLoadingSceneName); }, 1));
    auto* loading = world.engine.FindObjectOfType<LoadAsyncUIHandler>();
    ASSERT_TRUE(world.RunUntil([loading] { return loading->loadButton->activeSelf(); }, 2));
    Tap(*loading->loadButton);
    // It is enough that the handler exists; the timer setting is read without waiting for the
    // round to be enabled.
    PuzzleGameHandler* round = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&] { return (round = world.engine.FindObjectOfType<PuzzleGameHandler>()); }, 2));
    EXPECT_TRUE(round->enableTimer);
}

TEST_F(MenuFlow, TheShuffleButtonPlaysARandomCampaignLevelShuffled) {
    Tap(Named(world.engine, "Shuffle button"));
    engine::GameObject& options = Named(world.engine, "Shuffle options");
    ASSERT_TRUE(options.activeSelf());
    // The menu and the options window both have a "Shuffle button", so this one is reached through
    // its parents rather than by name alone.
    Tap(*options.FindChild("Window")->FindChild("Shuffle button"));
    ASSERT_TRUE(world.RunUntil([this] { return InScene(kLoadingSceneName); }, 1));
    // rfind with position 0 finds a match only at the very beginning, so this tests for the prefix
    // whatever level was drawn.
    EXPECT_EQ(SaveManager::asyncLoadName.rfind("[Shuffled] ", 0), 0u);
    auto* loading = world.engine.FindObjectOfType<LoadAsyncUIHandler>();
    ASSERT_TRUE(world.RunUntil([loading] { return loading->loadButton->activeSelf(); }, 2));
    Tap(*loading->loadButton);
    ASSERT_TRUE(world.RunUntil([this] { return InScene("Game"); }, 2));
    EXPECT_TRUE(world.engine.FindObjectOfType<ShuffleManager>()->autoShuffle);
}

TEST_F(MenuFlow, TheRandomLevelButtonPlaysANewGeneratedLevel) {
    Tap(Named(world.engine, "Random level button"));
    ASSERT_TRUE(world.RunUntil([this] { return InScene(kRandomSceneName); }, 3));
    PuzzleGameHandler* round = nullptr;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Besides the scene change the wait covers the making of the level, hence a longer
            // limit than for a stored one.
            round = world.engine.FindObjectOfType<PuzzleGameHandler>();
            return round && round->enabled();
        },
        20));
    EXPECT_EQ(SaveManager::levelType, LevelType::Random);
    EXPECT_EQ(SaveManager::asyncLoadName, "[Generated] level");
    EXPECT_TRUE(world.engine.FindObjectOfType<ShuffleManager>()->autoShuffle);
}

TEST_F(MenuFlow, ARoundWaitsWhileItsTutorialIsRead) {
    // This level is not in the campaign list; it is chosen by setting the path and name directly,
    // which skips the menu and the loading scene.
    engine::WriteText(folders.App() / "campaign" / "Roads" / "first_drive.sav",
                      Straight("First drive"));
    SaveManager::asyncLoadPath = "Roads/first_drive";
    SaveManager::asyncLoadName = "First drive";
    world.engine.LoadScene(kGameSceneIndex);
    world.Step();
    auto* tutorial = world.engine.FindObjectOfType<TutorialLoader>();
    ASSERT_NE(tutorial, nullptr);
    // Gives the round ample time to start, so that its being disabled afterwards shows that it
    // waits for the reader and not for a delay.
    world.RunFor(3);
    ASSERT_TRUE(tutorial->tutorial);
    auto* round = world.engine.FindObjectOfType<PuzzleGameHandler>();
    EXPECT_FALSE(round->enabled()) << "the round starts only once the tutorial was read";

    // If the tutorial has several buttons the last one found is taken; null means that it has
    // none.
    engine::GameObject* close = nullptr;
    for (engine::Button* button : tutorial->tutorial->GetComponentsInChildren<engine::Button>())
        close = &button->gameObject();
    ASSERT_NE(close, nullptr);
    Tap(*close);
    EXPECT_TRUE(world.RunUntil([round] { return round->enabled(); }, 5));
}

TEST_F(MenuFlow, ExitEndsTheGame) {
    // Checked before the tap as well, so the request can only come from the button. It is a flag,
    // and the world keeps running after it is set.
    EXPECT_FALSE(world.engine.quitRequested());
    Tap(Named(world.engine, "Exit button"));
    EXPECT_TRUE(world.engine.quitRequested());
}

TEST_F(MenuFlow, EscapeLeavesARoundForTheMenu) {
    Tap(Campaign()[0]->gameObject());
    ASSERT_TRUE(world.RunUntil([this] { return InScene(kLoadingSceneName); }, 1));
    auto* loading = world.engine.FindObjectOfType<LoadAsyncUIHandler>();
    ASSERT_TRUE(world.RunUntil([loading] { return loading->loadButton->activeSelf(); }, 2));
    Tap(*loading->loadButton);
    ASSERT_TRUE(world.RunUntil([this] { return InScene("Game"); }, 2));

    input.Tap(engine::Key::Escape);
    ASSERT_TRUE(world.RunUntil([this] { return InScene(kMenuSceneName); }, 1));
}

}  // namespace
