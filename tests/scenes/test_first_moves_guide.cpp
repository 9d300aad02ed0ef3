/*
 * Plays a small level in a headless world and checks which hint the guide gives: first the slide
 * of the displaced tile, then the drive of the car, then nothing. Play builds the scene and
 * returns once the round has started, after which moves are made directly on the tile and the car.
 * What the player has learnt sits in static flags, so it outlasts a rebuilt world and has to be
 * reset before each case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/level_document.h"
#include "board/save_manager.h"
#include "board/tile_navigator.h"
#include "engine/headless_world.h"
#include "paths/car_navigator.h"
#include "scenes/first_moves_guide.h"
#include "scenes/puzzle_game_scene.h"
#include "tests/scenes/game_world.h"

namespace {

using gameworld::Cell;
using gameworld::Centre;

// A road along row 5 whose middle tile starts a row up.
PuzzleLevel SlideLevel() {
    // Row gives the home cells in columns 2 to 6 of row 5, and the list gives where those tiles
    // start. The tile whose home is (4, 5) starts at (4, 6), so one slide closes the road.
    PuzzleLevel level =
        gameworld::Level(gameworld::Row(Cell(2, 5), 5),
                         {Cell(2, 5), Cell(3, 5), Cell(4, 6), Cell(5, 5), Cell(6, 5)});
    level.s = {StartBlockData{{Cell(2, 5)}, {Cell(6, 5)}, 0, {}}};
    return level;
}

class Guide : public testing::Test {
protected:
    void SetUp() override {
        // Both flags are static, so without this reset a case would inherit what an earlier one
        // had learnt.
        FirstMovesGuide::slideLearnt = false;
        FirstMovesGuide::driveLearnt = false;
    }
    void TearDown() override { SaveManager::asyncLoadName.clear(); }

    void Play(const std::string& name) {
        SaveManager::asyncLoadName = name + ".sav";
        PuzzleSceneSettings settings;
        settings.useStoredSettings = false;
        settings.recordProgress = false;
        settings.levelText = WriteLevelDocument(SlideLevel());
        settings.roundMenu = false;  // its tutorial card would hold the round
        // Destroys the world of an earlier Play before the new one is built, so pointers taken
        // from the old world are no longer valid.
        world.emplace();
        world->Build([settings](engine::Scene& scene) { BuildPuzzleGameScene(scene, settings); },
                     kGameSceneIndex, kGameSceneName);
        RunUntilStarted();
    }
    void RunUntilStarted() {
        bool started = false;
        auto* round = world->engine.FindObjectOfType<PuzzleGameHandler>();
        ASSERT_NE(round, nullptr);
        round->onGameStarted().Add([&started] { started = true; });
        ASSERT_TRUE(world->RunUntil([&started] { return started; }, 10));
        // Callers look at the state one frame after the start event.
        world->Step();
    }
    FirstMovesGuide* guide() const { return world->engine.FindObjectOfType<FirstMovesGuide>(); }
    // Looks tiles up by their present position, so a tile that has slid is found at its new cell;
    // null if no tile is there.
    TileNavigator* TileOn(std::int32_t cell) const {
        for (TileNavigator* tile : world->engine.FindObjectsOfType<TileNavigator>())
            if (gameworld::CellOf(tile->transform().position()) == cell) return tile;
        return nullptr;
    }

    std::optional<engine::HeadlessWorld> world;
};

TEST_F(Guide, ShowsTheFirstSlideThenTheDriveUntilThePlayerHasDoneEachOnce) {
    Play(FirstMovesGuide::kLevelName);
    FirstMovesGuide* g = guide();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->lesson(), FirstMovesGuide::Lesson::Slide);
    EXPECT_EQ(g->from(), Centre(Cell(4, 6)));
    EXPECT_EQ(g->to(), Centre(Cell(4, 5)));
    // Halfway through the glide the arrow must lie strictly between the two rows, while its column
    // stays the same.
    world->RunFor(g->glideTime / 2);
    const engine::Vec3 at = g->arrow->transform().position();
    EXPECT_TRUE(g->arrow->activeInHierarchy());
    EXPECT_FLOAT_EQ(at.x, Centre(Cell(4, 5)).x);
    EXPECT_LT(at.z, Centre(Cell(4, 6)).z);
    EXPECT_GT(at.z, Centre(Cell(4, 5)).z) << "on its way";

    TileNavigator* tile = TileOn(Cell(4, 6));
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->HandleMove(Centre(Cell(4, 5))));
    EXPECT_EQ(g->lesson(), FirstMovesGuide::Lesson::Drive);
    CarNavigator* car = world->engine.FindObjectOfType<CarNavigator>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(g->from(), Centre(Cell(2, 5)));
    EXPECT_EQ(g->to(), Centre(Cell(6, 5)));

    // One cell along the road is enough to learn the drive; the finish at (6, 5) need not be
    // reached.
    car->HandleMove(Centre(Cell(3, 5)));
    world->Step();
    EXPECT_EQ(g->lesson(), FirstMovesGuide::Lesson::None);
    EXPECT_FALSE(g->arrow->activeInHierarchy());

    // Learnt is learnt: the level played again shows nothing.
    Play(FirstMovesGuide::kLevelName);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->lesson(), FirstMovesGuide::Lesson::None);
}

TEST_F(Guide, ADriveLearntFirstLeavesOnlyTheSlideAndOtherLevelsHaveNoGuide) {
    FirstMovesGuide::driveLearnt = true;
    Play(FirstMovesGuide::kLevelName);
    ASSERT_NE(guide(), nullptr);
    ASSERT_TRUE(TileOn(Cell(4, 6))->HandleMove(Centre(Cell(4, 5))));
    EXPECT_EQ(guide()->lesson(), FirstMovesGuide::Lesson::None);

    // The slide is made unlearnt again, so the absence of a guide comes from the level's name and
    // not from finished lessons.
    FirstMovesGuide::slideLearnt = false;
    Play("another_level");
    EXPECT_EQ(guide(), nullptr);
}

}  // namespace
