/*
 * Builds small scenes around the game layer and checks how a level's rules reach the round handler
 * and come back into a saved level. Loading or a drop-down call makes the editor put a color rule
 * or goal rule on the handler's object in place of the one before, and saving reads them back. The
 * store saves through the game layer and its other layers, and a failure of the game layer fails
 * the whole save. Level type, load path and registered rules are static, so they outlive a test's
 * scene. Further tests cover the grid's measures, the status line and the aligner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/editor_save_load.h"
#include "board/evaluator_registry.h"
#include "board/game_editor.h"
#include "board/grid_aligner.h"
#include "board/grid_base.h"
#include "board/level_loader.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "board/tile_navigator.h"
#include "catalogue/save_load_info.h"
#include "engine/assets/primitives.h"
#include "engine/headless_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/text_file.h"
#include "paths/goal_evaluator.h"
#include "paths/occupancy_rules.h"
#include "paths/ordered_goal_evaluator.h"
#include "tests/testkit/environment.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec3;

namespace {

// Adds nothing, so the test sees the values GridBase has by itself.
struct GridProbe : GridBase {};

// Reports the same type as the built-in rule, so only a dynamic_cast can tell the two apart.
struct RequiredGoalDouble : GoalEvaluator {
    GoalType type() const override { return GoalType::RequiredGoal; }
};

// Layers for the store that the game layer does not cover.
struct QuietLayer : engine::Component, ISaveLevel {
    // Success without doing anything leaves the outcome of a save to the game layer.
    bool SaveLevel(PuzzleLevel&) override { return true; }
    bool LoadLevel(const PuzzleLevel&) override { return true; }
};

class GameLayerTest : public testing::Test {
protected:
    // The type is static and one test sets it to Full, so every test starts from User.
    void SetUp() override { SaveManager::levelType = LevelType::User; }

    // A round handler, a road container, the game layer and a store around it.
    template <class Editor = GameEditor>
    void BuildBoard(const std::function<void(Scene&)>& more = {}) {
        // The components are wired inside the build callback because some act while the scene is
        // created, as the level loader does. The raw pointers in the fixture are borrowed from the
        // scene.
        world.Build([&](Scene& scene) {
            round = &scene.CreateObject("Handler").AddComponent<PuzzleGameHandler>();
            roads = &scene.CreateObject("Roads");
            editor = &scene.CreateObject("Game").AddComponent<Editor>();
            editor->roadParent = roads;
            GameObject& store = scene.CreateObject("Store");
            saveMan = &store.AddComponent<SaveManager>();
            saveMan->gameEditor = editor;
            for (SaveLayerRef* ref :
                 {&saveMan->roadEditor, &saveMan->startEditor, &saveMan->rulesEditor,
                  &saveMan->propEditor, &saveMan->shuffleEditor})
                *ref = &store.AddComponent<QuietLayer>();
            // Runs last, so that the callback can already use saveMan and editor.
            if (more) more(scene);
        });
    }

    // Declared before the world and therefore destroyed after it, so the folders outlast the
    // scene.
    testkit::TempDataFolders folders;
    engine::HeadlessWorld world;
    PuzzleGameHandler* round = nullptr;
    GameObject* roads = nullptr;
    GameEditor* editor = nullptr;
    SaveManager* saveMan = nullptr;
};

}  // namespace

TEST(GridBase, EveryGridIsThePlayableAreaWithItsBorder) {
    engine::HeadlessWorld world;
    GridProbe* grid = nullptr;
    world.Build(
        [&](Scene& scene) { grid = &scene.CreateObject("Grid").AddComponent<GridProbe>(); });
    EXPECT_EQ(grid->GridSize(), GridDimensions(19, 15));
    EXPECT_EQ(grid->cellSize(), 12.0f);
    int id = 0;
    EXPECT_TRUE(grid->WorldToGridPosition({18, 0, 18}, id));
    // 18 / 12 falls in column 1 and row 1, and 1 + 1 * 19 = 20.
    EXPECT_EQ(id, 20);
    EXPECT_EQ(grid->GridToWorldPosition(20), Vec3(18, 0, 18));
    // Cells to the two edges on x, then on z: 18 - 1 = 17 and 14 - 1 = 13.
    EXPECT_EQ(grid->EdgeDistance({18, 0, 18}), (EdgeDistances{1, 17, 1, 13}));
    // The row above comes before the row below: 20 + 19 = 39, then 1.
    EXPECT_EQ(grid->GetNeighbourIds(20), (std::array<int, 4>{19, 21, 39, 1}));
}

TEST_F(GameLayerTest, LoadingInstallsTheLevelsRulesOnTheHandler) {
    BuildBoard();
    PuzzleLevel level;
    level.g = GoalType::RequiredGoal;
    level.c = ColorType::Additive;
    ASSERT_TRUE(editor->LoadLevel(level));
    auto* colors = dynamic_cast<AdditivePuzzleEvaluator*>(round->puzzleEvaluator());
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->parent.Get(), roads);
    EXPECT_EQ(colors->gameObject().name, "Handler");
    ASSERT_NE(round->goalEvaluator(), nullptr);
    EXPECT_EQ(round->goalEvaluator()->type(), GoalType::RequiredGoal);

    level.c = ColorType::NoColor;
    editor->LoadLevel(level);
    EXPECT_NE(dynamic_cast<NoColorPuzzlerEvaluator*>(round->puzzleEvaluator()), nullptr);
    // The second load replaces the rules. Leftovers would show here as a count of 2.
    EXPECT_EQ(round->gameObject().GetComponents<PuzzleEvaluator>().size(), 1u);
    EXPECT_EQ(round->gameObject().GetComponents<GoalEvaluator>().size(), 1u);
}

TEST_F(GameLayerTest, EachGoalTypeGetsItsRuleAndReplacingKeepsTheFinishType) {
    BuildBoard();
    PuzzleLevel level;
    level.g = GoalType::OrderedGoal;
    level.f = FinishType::Universal;
    editor->LoadLevel(level);
    ASSERT_NE(dynamic_cast<OrderedGoalEvaluator*>(round->goalEvaluator()), nullptr);
    EXPECT_EQ(round->goalEvaluator()->finishType, FinishType::Universal);

    // The finish type is a field of the goal rule, so the editor has to carry it over when it
    // swaps the rule.
    editor->SetGoalEvaluator(static_cast<int>(GoalType::RequiredGoal));  // the drop-down
    GoalEvaluator* replaced = round->goalEvaluator();
    EXPECT_EQ(replaced->type(), GoalType::RequiredGoal);
    EXPECT_EQ(replaced->finishType, FinishType::Universal);
    EXPECT_EQ(round->gameObject().GetComponents<GoalEvaluator>().size(), 1u);

    editor->SetGoalEvaluator(static_cast<GoalType>(9));  // no such member: the plain rule
    EXPECT_EQ(round->goalEvaluator()->type(), GoalType::Goal);
}

TEST_F(GameLayerTest, RegisteredRuleClassesReplaceTheBuiltInOnes) {
    EvaluatorRegistry::RegisterGoalEvaluator(
        GoalType::RequiredGoal,
        [](GameObject& host) -> GoalEvaluator& { return host.AddComponent<RequiredGoalDouble>(); });
    BuildBoard();
    editor->SetGoalEvaluator(GoalType::RequiredGoal);
    EXPECT_NE(dynamic_cast<RequiredGoalDouble*>(round->goalEvaluator()), nullptr);

    // An empty factory takes the registration back. It also keeps the double from leaking into
    // later tests, as the registry is static.
    EvaluatorRegistry::RegisterGoalEvaluator(GoalType::RequiredGoal, {});
    editor->SetGoalEvaluator(GoalType::RequiredGoal);
    EXPECT_NE(dynamic_cast<RequiredGoalEvaluator*>(round->goalEvaluator()), nullptr);
    EXPECT_EQ(dynamic_cast<RequiredGoalDouble*>(round->goalEvaluator()), nullptr);
}

TEST_F(GameLayerTest, SavingWritesTheRulesAndTheAuthor) {
    BuildBoard();
    round->userName = "Ann";
    editor->SetColorEvaluator(static_cast<int>(ColorType::NoColor));
    editor->SetGoalEvaluator(0);
    editor->SetFinishType(static_cast<int>(FinishType::Universal));
    PuzzleLevel level;
    ASSERT_TRUE(editor->SaveLevel(level));
    EXPECT_EQ(level.g, GoalType::Goal);
    EXPECT_EQ(level.c, ColorType::NoColor);
    EXPECT_EQ(level.f, FinishType::Universal);
    EXPECT_EQ(level.a, "Ann");
}

TEST_F(GameLayerTest, SavingWithoutRulesFailsTheSave) {
    BuildBoard();
    std::vector<std::string> errors;
    saveMan->onLevelError.Add([&](const std::string& text) { errors.push_back(text); });
    // No rule was installed, so the game layer fails and the store returns an empty text and
    // raises one error.
    EXPECT_EQ(saveMan->SerializeLevel("x"), "");
    EXPECT_EQ(errors, std::vector<std::string>{"Level save failed!"});
}

TEST_F(GameLayerTest, NavigationScenesAlwaysUseThePlainRules) {
    BuildBoard<NavGameEditor>();
    PuzzleLevel level;
    // The level asks for other rules on purpose; both requests have to be ignored.
    level.g = GoalType::OrderedGoal;
    level.c = ColorType::Additive;
    editor->LoadLevel(level);
    EXPECT_EQ(round->goalEvaluator()->type(), GoalType::Goal);
    auto* colors = dynamic_cast<NoColorPuzzlerEvaluator*>(round->puzzleEvaluator());
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->parent.Get(), roads);
}

TEST_F(GameLayerTest, TheLevelLoaderLoadsWhileTheSceneIsCreated) {
    std::filesystem::create_directories(folders.User() / "levels");
    // The file has to exist before the build, since the loader reads it while the scene is
    // created. The 2 selects NoColor.
    engine::WriteText(folders.User() / "levels" / "one.sav", R"({"c":2})");
    SaveManager::asyncLoadPath = "one";
    BuildBoard([this](Scene& scene) {
        auto& loader = scene.CreateObject("Loader").AddComponent<LevelLoader>();
        loader.loadAsync = true;
        loader.saveMan = saveMan;
    });
    EXPECT_NE(dynamic_cast<NoColorPuzzlerEvaluator*>(round->puzzleEvaluator()), nullptr);
}

TEST_F(GameLayerTest, TheEditorSavesUnderTheTypedNameInItsOwnFolder) {
    // A different type on purpose: the buttons must set it back to User when the scene is created.
    SaveManager::levelType = LevelType::Full;
    engine::InputField* input = nullptr;
    EditorSaveLoad* buttons = nullptr;
    BuildBoard([&](Scene& scene) {
        GameObject& ui = scene.CreateObject("Editor UI");
        input = &ui.AddComponent<engine::InputField>();
        buttons = &ui.AddComponent<EditorSaveLoad>();
        buttons->level = input;
        buttons->saveMan = saveMan;
    });
    EXPECT_EQ(SaveManager::levelType, LevelType::User);
    // Rules must be in place, or the save fails and no file is written.
    editor->SetGoalEvaluator(GoalType::Goal);
    editor->SetColorEvaluator(ColorType::Exclusive);
    input->SetText("my level");
    buttons->SaveLevel();
    EXPECT_TRUE(std::filesystem::exists(folders.User() / "levels" / "my level.sav"));
}

TEST_F(GameLayerTest, TheStatusLineShowsWhatTheStoreDidForAWhile) {
    SaveLoadInfo* info = nullptr;
    StartFinishEditor* pathEditor = nullptr;
    BuildBoard([&](Scene& scene) {
        GameObject& line = scene.CreateObject("Status");
        pathEditor = &scene.CreateObject("Paths").AddComponent<StartFinishEditor>();
        info = &line.AddComponent<SaveLoadInfo>();
        info->pathEditor = pathEditor;
        info->saveText = &line.AddComponent<engine::Text>();
        info->saveMan = saveMan;
        info->delayTime = 1;
    });
    world.Step();  // subscribes when it first becomes active
    // A lone brace is not valid JSON, so the load fails and raises the error the line shows.
    saveMan->DeserializeLevel("{");
    EXPECT_EQ(info->saveText->text, "Level load failed!");
    EXPECT_TRUE(info->saveText->enabled());
    // Just past the delayTime of 1, so the text is hidden again.
    world.RunFor(1.1f);
    EXPECT_FALSE(info->saveText->enabled());

    saveMan->onLevelDeleted.Raise("x");
    EXPECT_EQ(info->saveText->text, "Level deleted!");
    pathEditor->onNoColors.Raise("No more colors");
    EXPECT_EQ(info->saveText->text, "No more colors");
}

TEST_F(GameLayerTest, TheGridIsCentredUnderTheLevelAndAgainBeforeTheRoundStarts) {
    GameObject* level = nullptr;
    GameObject* gridObject = nullptr;
    BuildBoard([&](Scene& scene) {
        level = &scene.CreateObject("Level");
        gridObject = &scene.CreateObject("Grid");
        gridObject->transform().localPosition = {0, -1, 0};
        GridAligner& aligner = scene.CreateObject("Aligner").AddComponent<GridAligner>();
        aligner.sceneRoot = level;
        aligner.grid = gridObject;
    });
    editor->SetColorEvaluator(ColorType::Exclusive);
    GameObject& tile = level->CreateChild("Tile");
    tile.AddComponent<engine::MeshRenderer>(engine::BoxMesh({12, 1, 12}), nullptr);
    tile.transform().SetPosition({40, 0, 30});  // cell column 3, row 2
    world.Step();
    // Column 3 spans 36 to 48 and row 2 spans 24 to 36, so the grid snaps to their centre (42,
    // 30), not to the tile's position. Its own height of -1 stays.
    EXPECT_EQ(gridObject->transform().position(), Vec3(42, -1, 30));

    tile.transform().SetPosition({100, 0, 100});
    round->GameBeforeStart();
    // 100 lies in cell 8, from 96 to 108, whose centre is 102.
    EXPECT_EQ(gridObject->transform().position(), Vec3(102, -1, 102));
    EXPECT_EQ(gridObject->transform().localScale, Vec3::One());  // no movable tile: unscaled

    // With tiles that move two cells: the level (12 wide) plus 2 * 2 + 2 cells around it.
    tile.AddComponent<TileNavigator>().maxMove = 2;
    round->GameBeforeStart();
    // The level's 12 units and 6 cells of 12 make 84. The scale is that size over the full board:
    // 84 / 228 is about 0.37 on x and 84 / 180 about 0.47 on z.
    EXPECT_EQ(gridObject->transform().localScale,
              Vec3((12 * 6 + 12) / (12.0f * 19), 1, (12 * 6 + 12) / (12.0f * 15)));
}
