/*
 * Drives the level editor through its pointer input, buttons and text field, and checks what it
 * saves, loads, refuses and hands to a test round. The fixture registers the menu, the game and
 * the editor in one world, so that changing scenes works as in the app. PaintOnePathLevel draws
 * the common level of six road cells and one path from which the cases start. The level travels
 * between editor and round through the static EditorHandOver, which is cleared around each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/grid_geometry.h"
#include "board/level_document.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "engine/headless_world.h"
#include "engine/input/input_injector.h"
#include "engine/text_file.h"
#include "engine/ui/ui.h"
#include "paths/nav_road_editor.h"
#include "paths/start_finish_editor.h"
#include "scenes/editor_hand_over.h"
#include "scenes/level_editor_scene.h"
#include "scenes/puzzle_game_scene.h"
#include "scenes/puzzle_replay.h"
#include "scenes/replay_script.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kRow = 7;

// Cell ids count row by row across the bordered grid, so an id is the column plus the row times
// the grid's width.
std::int32_t Cell(std::int32_t column) {
    return column + kRow * GridGeometry::BorderedGridSize().x;
}

engine::Vec3 Centre(std::int32_t id) {
    return GridGeometry::GridToWorldPosition(id, GridGeometry::BorderedGridSize());
}

// The editor as the player meets it: painted with the pointer, driven by its buttons.
class LevelEditorTest : public testing::Test {
protected:
    void SetUp() override {
        // The hand-over is static; anything left in it by an earlier case could reach the editor
        // built below.
        EditorHandOver::levelName.clear();
        EditorHandOver::levelText.reset();
        EditorHandOver::testing = false;
        world.engine.RegisterScene(0, "Menu", [](engine::Scene&) {});
        PuzzleSceneSettings game;
        game.useStoredSettings = false;
        game.roundMenu = true;  // as the app has it: Escape goes back
        world.engine.RegisterScene(kGameSceneIndex, kGameSceneName, [game](engine::Scene& scene) {
            BuildPuzzleGameScene(scene, game);
        });
        world.Build(BuildLevelEditorScene, kEditorSceneIndex, kEditorSceneName);
        world.Step(2);
    }
    void TearDown() override {
        EditorHandOver::testing = false;
        EditorHandOver::levelText.reset();
        SaveManager::levelType = LevelType::Full;
    }

    // Buttons are found by caption plus " button". The step afterwards gives the press a frame to
    // take effect before the caller looks.
    void Press(const std::string& caption) {
        for (engine::Button* button : world.engine.FindObjectsOfType<engine::Button>())
            if (button->gameObject().name == caption + " button") {
                ASSERT_TRUE(button->Press()) << caption;
                world.Step();
                return;
            }
        FAIL() << "no button " << caption;
    }
    // Returns a reference and so cannot report a missing field with null; it throws instead.
    engine::InputField& Field(const std::string& name) {
        for (engine::InputField* field : world.engine.FindObjectsOfType<engine::InputField>())
            if (field->gameObject().name == name) return *field;
        throw std::runtime_error("no field " + name);
    }
    // The status line is recognised by its parent object named "Status"; an empty string means
    // that no such text exists.
    std::string Status() {
        for (engine::Text* text : world.engine.FindObjectsOfType<engine::Text>(true))
            if (text->gameObject().parent() && text->gameObject().parent()->name == "Status")
                return text->text;
        return "";
    }
    NavRoadEditor& Roads() { return *world.engine.FindObjectOfType<NavRoadEditor>(); }
    StartFinishEditor& Paths() { return *world.engine.FindObjectOfType<StartFinishEditor>(); }

    // A road along the row from column 4 to 9 drawn with a finger, its car's start and finish.
    void PaintOnePathLevel() {
        // The drag starts on column 4, so only columns 5 to 9 are listed as points to pass
        // through; together they make six cells.
        std::vector<engine::Vec3> through;
        for (std::int32_t column = 5; column <= 9; ++column)
            through.push_back(Centre(Cell(column)));
        input.Drag(Centre(Cell(4)), through, engine::PointerButton::Primary, 0);
        Press("Start/finish");
        for (std::int32_t column : {4, 9}) {
            input.PressAt(Centre(Cell(column)));
            input.Release();
        }
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // variable names it, the variable must be set before the world starts, and the injector must
    // not outlive its world.
    testkit::TempDir user;
    testkit::ScopedEnv userEnv{"TILEWAYS_USER_DATA", user.Path().string()};
    engine::HeadlessWorld world;
    engine::InputInjector input{world};
};

TEST_F(LevelEditorTest, APaintedLevelSavesLoadsBackAndPlays) {
    PaintOnePathLevel();
    EXPECT_EQ(Roads().GameGrid().size(), 6u);
    ASSERT_EQ(Paths().pairGrid.size(), 2u);  // start and finish of one path

    Field("Level name").SetText("painted");
    Press("Save");
    const fs::path file = user.Path() / "levels" / "painted.sav";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Status(), "Level saved!");

    // Emptying both layers first shows that the counts after Load come from the file and not from
    // what was painted.
    Press("Clear");
    EXPECT_TRUE(Roads().GameGrid().empty());
    EXPECT_TRUE(Paths().pairGrid.empty());
    Press("Load");
    EXPECT_EQ(Roads().GameGrid().size(), 6u);
    EXPECT_EQ(Paths().pairGrid.size(), 2u);
    EXPECT_EQ(Status(), "Level loaded!");

    const std::string text = engine::ReadText(file.string());
    const PuzzleLevel level = ParseLevelDocument(text);
    EXPECT_EQ(level.n, "painted");
    // Builds one drive of car 0 over all six cells from start to finish, of the form "car 0"
    // followed by the cell ids.
    std::string script = "car 0";
    for (std::int32_t column = 4; column <= 9; ++column)
        script += " " + std::to_string(Cell(column));
    const auto actions = ParseReplayScript(script);
    CheckReplayScript(actions, level);
    // Plays the text read back from disk, so the saved file itself is shown to be a level that can
    // be won.
    const ReplayResult result = RunReplay(text, level, actions, {}, [](const std::string&) {});
    EXPECT_EQ(result.outcome, ReplayResult::Outcome::Won);
}

TEST_F(LevelEditorTest, ErasingAndRefusedNamesLoseNothing) {
    PaintOnePathLevel();
    Press("Roads");
    Press("Eraser");
    input.PressAt(Centre(Cell(6)));
    input.Release();
    EXPECT_EQ(Roads().GameGrid().count(Cell(6)), 0u);
    Press("Eraser");

    // Joined to the levels folder, this name would lead to outside.sav directly in the user
    // folder, which is the place checked below.
    Field("Level name").SetText("../outside");
    Press("Save");
    EXPECT_EQ(Status(), "Level save failed!");
    EXPECT_FALSE(fs::exists(user.Path() / "outside.sav"));
}

TEST_F(LevelEditorTest, TestPlaysTheLevelAsItStandsAndComesBack) {
    PaintOnePathLevel();
    Field("Level name").SetText("unsaved");
    Press("Test");
    world.Step();
    auto* round = world.engine.FindObjectOfType<PuzzleGameHandler>();
    ASSERT_NE(round, nullptr);
    // The round's way back leads to the editor here, so Escape below returns there rather than to
    // the menu.
    EXPECT_EQ(round->menuScene, kEditorSceneIndex);
    EXPECT_EQ(world.engine.FindObjectOfType<NavRoadEditor>()->GameGrid().size(), 6u);
    EXPECT_FALSE(fs::exists(user.Path() / "levels" / "unsaved.sav"));  // nothing saved

    input.Tap(engine::Key::Escape);
    world.Step();
    // The level was never written to disk, so the name, roads and path can only have come back
    // through memory.
    EXPECT_EQ(Field("Level name").text(), "unsaved");
    EXPECT_EQ(Roads().GameGrid().size(), 6u);
    EXPECT_EQ(Paths().pairGrid.size(), 2u);
    EXPECT_FALSE(EditorHandOver::testing);
}

}  // namespace
