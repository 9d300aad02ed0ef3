/*
 * Runs whole levels through the editor: from a file into the layers and back to the file, and from
 * painted strokes through text into a second editor. Roads, props and the game settings use the
 * real components, while three other layers are replaced by ones that do nothing. The store drives
 * both directions, and the tests compare the layers' state as well as the resulting text, because
 * equal text alone would not show that the board was built correctly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/game_editor.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "engine/text_file.h"
#include "paths/goal_evaluator.h"
#include "paths/occupancy_rules.h"
#include "paths/ordered_goal_evaluator.h"
#include "tests/board/editor_world.h"
#include "tests/testkit/environment.h"

using testworld::EditorWorld;

namespace {

// Roads with a tight cell (41), props and rules; the layers of paths, path rules and shuffle
// state add nothing here.
const std::string kLevel =
    R"({"g":2,"f":1,"c":1,"d":{"x":19,"y":15},"r":[40,41,42,60],"rt":[41],"rn":[],"mm":2,)"
    R"("mt":[],"rs":[],"l":[],"h":[22,80],"s":[],"u":[],"p":[],"m":[],"t":[],"a":null,)"
    R"("n":"level"})";

// Stands in for the layers that belong to the paths and the shuffle mode.
struct QuietLayer : engine::Component, ISaveLevel {
    // Reports success and leaves the level alone, so the members of the replaced layers keep their
    // new-document values when saving. The test level therefore has to hold just those values for
    // them, or the texts would differ.
    bool SaveLevel(PuzzleLevel&) override { return true; }
    bool LoadLevel(const PuzzleLevel&) override { return true; }
};

// The editor's layers with a round handler, the game layer and the level store around them.
class EditorLevel {
public:
    // Builds the objects in the scene of w, which is complete by then because members are
    // initialised before the constructor body runs. The raw pointers refer to components in that
    // scene and are usable only as long as w lives.
    EditorLevel() {
        engine::Scene& scene = *w.world.engine.activeScene();
        handler = &scene.CreateObject("Round").AddComponent<PuzzleGameHandler>();
        game = &scene.CreateObject("Game Layer").AddComponent<GameEditor>();
        game->roadParent = w.roadParent;
        engine::GameObject& storeObject = scene.CreateObject("Store");
        store = &storeObject.AddComponent<SaveManager>();
        store->gameEditor = game;
        store->roadEditor = w.roads;
        store->propEditor = w.props;
        store->lineEditor = w.lines;
        // The store has separate references for the three layers, so each gets a component of its
        // own.
        for (SaveLayerRef* ref : {&store->startEditor, &store->rulesEditor, &store->shuffleEditor})
            *ref = &storeObject.AddComponent<QuietLayer>();
    }

    // The shape and turn of every road cell, to compare two boards.
    std::vector<std::string> Shapes() const {
        // An entry reads like "41 T 270": id, shape, turn. The order is that of usedTiles, so
        // comparing two boards also compares the order of their cells.
        std::vector<std::string> shapes;
        for (std::int32_t id : w.roads->usedTiles())
            shapes.push_back(std::to_string(id) + " " + w.ShapeAt(id) + " " +
                             std::to_string(w.TurnAt(id)));
        return shapes;
    }

    EditorWorld w;
    PuzzleGameHandler* handler = nullptr;
    GameEditor* game = nullptr;
    SaveManager* store = nullptr;
};

class LevelRoundTrip : public testing::Test {
protected:
    // The level type is static and outlives a test, so it is set anew before each one; with User,
    // the store works in the user folder that the test fills.
    void SetUp() override { SaveManager::levelType = LevelType::User; }

    // Editors are local to the test bodies, so they are destroyed before these folders are.
    testkit::TempDataFolders folders;
};

}  // namespace

TEST_F(LevelRoundTrip, ALevelFileFillsTheLayersAndIsSavedBackUnchanged) {
    const std::filesystem::path file = folders.User() / "levels" / "level.sav";
    std::filesystem::create_directories(file.parent_path());
    engine::WriteText(file, kLevel);

    EditorLevel editor;
    editor.store->LoadLevel("level");
    editor.w.world.Step();  // the new rules start; replaced tiles go

    // 41 is tight: it joins its three road neighbours, which do not see it.
    EXPECT_EQ(editor.Shapes(),
              (std::vector<std::string>{"40 I 0", "41 T 270", "42 I 0", "60 I 0"}));
    EXPECT_EQ(editor.w.roads->TightTiles(), (std::set<std::int32_t>{41}));
    // One child for each road cell. This holds only after the step above, as tiles replaced while
    // the shapes were worked out are removed then.
    EXPECT_EQ(editor.w.roadParent->childCount(), 4u);
    EXPECT_EQ(editor.w.props->usedTiles(), (std::vector<std::int32_t>{22, 80}));

    // g 2 selects the ordered goal. The assertion stops the test before a null evaluator is used
    // in the next line.
    ASSERT_NE(dynamic_cast<OrderedGoalEvaluator*>(editor.handler->goalEvaluator()), nullptr);
    EXPECT_EQ(editor.handler->goalEvaluator()->finishType, FinishType::Universal);
    PuzzleEvaluator* board = editor.handler->puzzleEvaluator();
    ASSERT_NE(dynamic_cast<AdditivePuzzleEvaluator*>(board), nullptr);
    // The evaluator chosen by c 1 must know the loaded board, which has the four cells listed in
    // r.
    EXPECT_EQ(board->cellCount(), 4);

    editor.store->SaveLevel("level");
    EXPECT_EQ(engine::ReadText(file), kLevel);
}

TEST_F(LevelRoundTrip, APaintedBoardLoadsIntoAFreshEditorAsItWasSaved) {
    EditorLevel painted;
    // The tight mode applies to strokes made while it is on, so this drag lays ordinary roads and
    // only cell 60 becomes tight.
    painted.w.Drag({40, 41, 42});
    painted.w.roads->forceTightTile(true);
    painted.w.Press(60);
    painted.w.roads->forceTightTile(false);
    // Makes the prop layer the active one, so that the next drag places props and not roads.
    painted.w.Activate(*painted.w.props);
    painted.w.Drag({22, 23});
    painted.game->SetGoalEvaluator(static_cast<int>(GoalType::RequiredGoal));
    painted.game->SetColorEvaluator(static_cast<int>(ColorType::NoColor));
    const std::string text = painted.store->SerializeLevel("painted");
    ASSERT_FALSE(text.empty());

    // A new editor has none of the painted state, so whatever it shows afterwards came from the
    // text.
    EditorLevel loaded;
    ASSERT_TRUE(loaded.store->DeserializeLevel(text));
    EXPECT_EQ(loaded.Shapes(), painted.Shapes());
    EXPECT_EQ(loaded.w.roads->TightTiles(), (std::set<std::int32_t>{60}));
    EXPECT_EQ(loaded.w.props->usedTiles(), (std::vector<std::int32_t>{22, 23}));
    EXPECT_EQ(loaded.handler->goalEvaluator()->type(), GoalType::RequiredGoal);
    EXPECT_EQ(loaded.handler->puzzleEvaluator()->type(), ColorType::NoColor);
    // Saving again under the same name catches differences in members that the checks above do not
    // look at.
    EXPECT_EQ(loaded.store->SerializeLevel("painted"), text);
}
