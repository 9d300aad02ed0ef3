/*
 * Checks what the player reads and hears during a puzzle round: the rule description, phase texts,
 * messages, counters, timer and beep. Each test loads a level, makes its changes to tiles,
 * translations or handler settings, and only then adds the HUD; most go on to play the round and
 * drag the car. The text fields are then compared with the expected wording. The flag for the
 * finished campaign and the load name and path are static, so the fixture resets them to keep the
 * tests independent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board/save_manager.h"
#include "board/tile_navigator.h"
#include "catalogue/progress_manager.h"
#include "paths/goal_evaluator.h"
#include "tests/paths/hud_world.h"

using namespace pathworld;
using hudworld::HudWorld;

namespace {

class PuzzleHud : public ::testing::Test {
protected:
    // The flag is static and would carry over from a test that already showed the campaign text,
    // so it is cleared before a test as well as after it.
    void SetUp() override { PuzzleUIHandler::campaignFinishShown = false; }
    void TearDown() override {
        PuzzleUIHandler::campaignFinishShown = false;
        // Some tests set these static fields before loading; left in place, they would reach the
        // HUD of the next test.
        SaveManager::asyncLoadName.clear();
        SaveManager::asyncLoadPath.clear();
    }

    // A straight road of five cells with one car from its first to its last cell.
    void LoadRow() { round.Load(Level(Row(kStart, 5), {Path({kStart}, {kFinish})})); }

    static constexpr std::int32_t kStart = Cell(2, 5);
    static constexpr std::int32_t kFinish = Cell(6, 5);

    HudWorld round;
};

// A movable tile standing on a cell of the board.
TileNavigator& AddTile(HudWorld& round, std::int32_t cell) {
    engine::GameObject& object = round.world.engine.activeScene()->CreateObject("Tile");
    object.transform().SetPosition(Centre(cell));
    return object.AddComponent<TileNavigator>();
}

TEST_F(PuzzleHud, DescriptionListsTheLevelsRulesInTheirOrderTranslated) {
    // The first path has two start cells and the second has two destinations, so the lines about
    // choosing a start and choosing a destination must both appear.
    PuzzleLevel level =
        Level(Row(Cell(2, 5), 9), {Path({Cell(2, 5), Cell(3, 5)}, {Cell(9, 5)}, 0),
                                   Path({Cell(5, 5)}, {Cell(7, 5), Cell(8, 5)}, 1)});
    level.g = GoalType::RequiredGoal;
    level.f = FinishType::Universal;
    level.p = {Cell(2, 5), Cell(5, 5)};
    round.Load(level);
    // A key tile that opens only for red locks the tile it is mirrored with.
    TileNavigator& key = AddTile(round, Cell(4, 9));
    TileNavigator& locked = AddTile(round, Cell(8, 9));
    key.lockedTiles = {&locked};
    key.lockColor = kRed;
    key.mirrorTile = &locked;
    locked.Lock(true);
    // Set on one tile only. A tile left as created gives a radius of 2, as the test for locked
    // tiles shows, so the expected 3 must come from this tile.
    locked.maxMove = 3;
    round.UseGermanTable({
        {"Knights need to reach destination moving through each checkpoint", "Kontrollpunkte"},
        {"Movement radius", "Bewegungsradius"},
        {"Destinations for knights are universal", "Universelle Ziele"},
        {"Knight reaching destination enables other knight", "Voraussetzung"},
        {"Knight can choose its start position", "Startwahl"},
        {"Knight can choose one of its destinations", "Zielwahl"},
        {"Tile movement is color locked", "Farbsperre"},
        {"Tile movement is being mirrored", "Gespiegelt"},
    });
    round.AddHud();

    round.Play();

    EXPECT_EQ(round.infoText->text,
              "Kontrollpunkte\n\nBewegungsradius 3\n\nUniverselle Ziele\n\nVoraussetzung"
              "\n\nStartwahl\n\nZielwahl\n\nFarbsperre\n\nGespiegelt");
}

TEST_F(PuzzleHud, LevelWithoutMovableTilesHasMovementRadiusZero) {
    LoadRow();
    round.AddHud();

    round.Play();

    EXPECT_EQ(round.infoText->text, "Drag tiles to reconstruct paths\n\nMovement radius 0");
}

TEST_F(PuzzleHud, DescriptionFollowsTheLanguage) {
    LoadRow();
    // The German cell for the radius is left empty on purpose: the text then falls back to English
    // with an asterisk in front, and the number is still appended.
    round.UseGermanTable(
        {{"Drag tiles to reconstruct paths", "Kacheln ziehen"}, {"Movement radius", ""}});
    round.AddHud();
    round.Play();
    // A text without its German cell is marked.
    EXPECT_EQ(round.infoText->text, "Kacheln ziehen\n\n*Movement radius 0");

    // No frame is run after the switch, so the description must be rebuilt by the language change
    // itself.
    round.table->SetCurrentLang("ENG");

    EXPECT_EQ(round.infoText->text, "Drag tiles to reconstruct paths\n\nMovement radius 0");
}

TEST_F(PuzzleHud, LockedTilesWithoutColorReadLocked) {
    LoadRow();
    // Locked without a lock color, so the wording is the plain one and not the color-locked one of
    // the first test. The tile keeps its default move range, which gives the radius 2.
    AddTile(round, Cell(4, 9)).Lock(true);
    round.AddHud();

    round.Play();

    EXPECT_EQ(round.infoText->text,
              "Drag tiles to reconstruct paths\n\nMovement radius 2\n\nTile movement is locked");
}

TEST_F(PuzzleHud, ShowsTheLevelNameWithoutFolderOrExtension) {
    // Set before the HUD is added, as the name is read without the round being played. Both the
    // folder and the extension have to be cut off.
    SaveManager::asyncLoadName = "chapter1/Crossing.sav";
    LoadRow();
    round.AddHud();

    EXPECT_EQ(round.levelName->text, "Crossing");
}

TEST_F(PuzzleHud, PhaseTextsFollowTheRoundTranslated) {
    LoadRow();
    round.UseGermanTable({{"Ready!", "Bereit!"}, {"Go!", "Los!"}, {"Well done!", "Gut gemacht!"}});
    round.AddHud();

    // The phases are stepped through by hand instead of with Play, so that the ready text can be
    // read before the start delay runs out.
    round.Init();
    EXPECT_EQ(round.Result(), "Bereit!");
    round.BeforeStart();
    // The extra tenth of a second makes sure that the delay has passed and does not end exactly on
    // the last frame.
    round.world.RunFor(round.handler->startDelay + 0.1f);
    EXPECT_EQ(round.Result(), "Los!");
    EXPECT_EQ(round.gameResult->shadow->text, "Los!");
    round.world.RunFor(round.hud->messageTime + 0.1f);
    EXPECT_EQ(round.Result(), "");

    round.DragCar(round.CarOf(kStart), Row(Cell(3, 5), 4));
    EXPECT_EQ(round.Result(), "Gut gemacht!");
}

TEST_F(PuzzleHud, RoundWonRightAfterTheStartKeepsItsText) {
    LoadRow();
    round.handler->restartDelay = 10;  // the scene stays
    round.AddHud();
    round.Play();

    round.DragCar(round.CarOf(kStart), Row(Cell(3, 5), 4));
    // The timer that hides the start text runs out during this wait. It must not wipe the win text
    // that has replaced it in the same field.
    round.world.RunFor(round.hud->messageTime);

    EXPECT_EQ(round.Result(), "Well done!");
}

TEST_F(PuzzleHud, FailedRoundAsksToTryAgain) {
    LoadRow();
    round.handler->enableTimer = true;
    round.AddHud();
    round.Play();

    // Nobody drags the car, so the round fails once the solve time is over; half a second is added
    // to be past that moment.
    round.world.RunFor(round.handler->solveTime + 0.5f);

    EXPECT_EQ(round.Result(), "Try again!");
}

TEST_F(PuzzleHud, CountersShowPointsMovesAndGoals) {
    LoadRow();
    round.AddHud();
    round.Play();
    EXPECT_EQ(round.goalsText->text, "0/1");

    round.DragCar(round.CarOf(kStart), Row(Cell(3, 5), 4));
    // One frame is run before the counters are read. The drag covers four cells, so it counts as
    // four moves and brings the car to its only goal.
    round.world.Step();

    EXPECT_EQ(round.moves->text, "4");
    EXPECT_EQ(round.goalsText->text, "1/1");
    EXPECT_EQ(round.points->text, std::to_string(round.handler->NumPoints()));
}

TEST_F(PuzzleHud, MessagesShownInQuickSuccessionHideTogether) {
    LoadRow();
    round.UseGermanTable({{"Not all required points passed!", "Nicht alle Punkte!"},
                          {"Wrong required point order!", "Falsche Reihenfolge!"}});
    round.AddHud();
    round.Play();

    round.goals().TriggerGoalMessage("Not all required points passed!");
    round.world.RunFor(1.5f);
    round.goals().TriggerGoalMessage("Wrong required point order!");
    EXPECT_EQ(round.Info(), "Falsche Reihenfolge!");

    // The second message has been up for 0.4 seconds here, the first would have been for 1.9. The
    // next wait takes them to 0.6 and 2.1, and the text goes: hiding follows the first message's
    // timer, so a later message may show for less than its full time.
    round.world.RunFor(0.4f);
    EXPECT_EQ(round.Info(), "Falsche Reihenfolge!");
    round.world.RunFor(0.2f);  // the first message's timer ran out
    EXPECT_EQ(round.Info(), "");
}

TEST_F(PuzzleHud, BestScoreOfTheProgressStoreShowsAsAMessage) {
    SaveManager::asyncLoadPath = "row";
    LoadRow();
    round.UseGermanTable({{"Best score!", "Neuer Rekord!"}});
    auto& progress =
        round.world.engine.activeScene()->CreateObject("Progress").AddComponent<ProgressManager>();
    round.AddHud(&progress);
    round.Play();

    round.DragCar(round.CarOf(kStart), Row(Cell(3, 5), 4));

    // The record appears in the info field, apart from the result field that holds the win text.
    EXPECT_EQ(round.Info(), "Neuer Rekord!");
}

TEST_F(PuzzleHud, CampaignFinishedShowsOncePerRun) {
    LoadRow();
    round.AddHud();
    engine::GameObject& image = round.canvas->CreateChild("Win image");
    // Hidden at first, so that the later check proves that CampaignFinished switched it on.
    image.SetActive(false);
    round.hud->winImage = &image.AddComponent<engine::Image>();
    round.Init();

    // GameWon writes its text first and CampaignFinished then replaces it. On the second round the
    // static flag is already set, so the win text stays and the image remains hidden.
    round.hud->GameWon();
    round.hud->CampaignFinished();
    EXPECT_EQ(round.Result(), "Campaign finished!");
    EXPECT_TRUE(image.activeSelf());

    image.SetActive(false);
    round.hud->GameWon();
    round.hud->CampaignFinished();
    EXPECT_EQ(round.Result(), "Well done!");
    EXPECT_FALSE(image.activeSelf());
}

TEST_F(PuzzleHud, ToggleInfoShowsAndHidesTheRulePanel) {
    LoadRow();
    round.AddHud();

    // The panel starts out visible, so the first call hides it.
    round.hud->ToggleInfo();
    EXPECT_FALSE(round.infoText->gameObject().activeSelf());
    round.hud->ToggleInfo();
    EXPECT_TRUE(round.infoText->gameObject().activeSelf());
}

TEST_F(PuzzleHud, TimerTurnsFromWhiteToRedOverTheAlertTime) {
    LoadRow();
    round.handler->enableTimer = true;
    round.AddHud();
    round.Play();

    // Stops at the first frame with five seconds or less on the clock, which is why the value is
    // compared with a small tolerance. The wait gives up after 60 seconds.
    ASSERT_TRUE(round.world.RunUntil([&] { return round.handler->Timer() <= 5.0f; }, 60));

    const float left = round.handler->Timer();
    EXPECT_NEAR(left, 5.0f, 0.05f);
    const engine::Rgba color = round.timer->color;
    EXPECT_FLOAT_EQ(color.r, 1);
    // Green and blue shrink with the time left, over an alert time of ten seconds: at 5 seconds
    // they are about 0.5, at 0 the text would be pure red.
    EXPECT_NEAR(color.g, left / 10, 1e-5);
    EXPECT_NEAR(color.b, left / 10, 1e-5);
    EXPECT_FLOAT_EQ(color.a, 1);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.1f", static_cast<double>(left));
    EXPECT_EQ(round.timer->text, shown);
}

TEST_F(PuzzleHud, TimerPulsesAndBeepsOnceTheAlertBegins) {
    LoadRow();
    round.handler->enableTimer = true;
    round.AddHud();
    round.Play();
    ASSERT_TRUE(round.world.RunUntil([&] { return round.handler->Timer() < 10; }, 60));
    EXPECT_TRUE(round.beep->isPlaying());

    int largest = 0;
    // The condition returns false every time, so the run lasts its full second and works as a loop
    // that records the largest font size of each frame.
    round.world.RunUntil(
        [&] {
            largest = std::max(largest, round.timer->fontSize);
            return false;
        },
        1);

    EXPECT_TRUE(round.timeGO->activeSelf());
    EXPECT_GT(largest, 20);
    EXPECT_LE(largest, 25);  // 20 grown by a quarter at most
}

TEST_F(PuzzleHud, RoundWithoutTimerShowsTheSecondsPlayedAndNeverBeeps) {
    LoadRow();
    round.AddHud();
    round.Play();

    const double start = round.world.engine.time.realtimeSinceStartup;
    // Half a second beyond 62 keeps the check away from the change of the displayed second. Whole
    // seconds are shown, so 62.5 reads as 1:02.
    while (round.world.engine.time.realtimeSinceStartup - start < 62.5) {
        round.world.Step();
        // Checked on every frame, so that even a single blink or beep makes the test fail.
        ASSERT_TRUE(round.timeGO->activeSelf());
        ASSERT_FALSE(round.beep->isPlaying());
    }
    EXPECT_EQ(round.timer->text, "1:02");
    round.handler->SetEnabled(false);  // as the win, a failure or a pause stop the round

    // With the handler disabled the clock must stand still; had it run on, these five seconds
    // would show as 1:07.
    round.world.RunFor(5);
    EXPECT_EQ(round.timer->text, "1:02");
}

}  // namespace
