/*
 * Checks how the results of won rounds are merged, counted and kept as JSON in data.usr. Each test
 * builds a scene with CreateStore and then feeds it results, either by winning a round through Win
 * or by calling SetProgress directly. It then compares the records in memory, the file text and
 * the messages raised. The level name and type come from SaveManager's static members, so SetUp
 * and TearDown reset them around each test. The store loads its file while the scene is built, so
 * a test that needs an existing file writes it before calling CreateStore.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "catalogue/progress_manager.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "paths/goal_evaluator.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

namespace {

// Lets a test choose the move count directly, so a win can be raised with a known number of steps
// without playing any moves.
class CountedGoals : public GoalEvaluator {
public:
    void SetMoves(std::int32_t moves) { m_moves = moves; }
};

class ProgressTest : public testing::Test {
protected:
    void SetUp() override {
        // These are statics shared by the whole process. Win relies on them: the path is the key
        // its result is stored under, and the type picks the dictionary.
        SaveManager::levelType = LevelType::Full;
        SaveManager::asyncLoadPath = "chapter1/level1";
    }
    void TearDown() override {
        SaveManager::levelType = LevelType::Full;
        SaveManager::asyncLoadPath.clear();
    }

    // A game scene: the round handler with its goal rule, a level store and the progress store.
    ProgressManager& CreateStore(bool encrypt = false) {
        // A test may call this several times. The four pointers then refer to the components of
        // the latest build, while the files in the data folder carry over.
        world.Build([&](engine::Scene& scene) {
            engine::GameObject& game = scene.CreateObject("Game");
            goals = &game.AddComponent<CountedGoals>();
            round = &game.AddComponent<PuzzleGameHandler>();
            store = &scene.CreateObject("Levels").AddComponent<SaveManager>();
            progress = &scene.CreateObject("Progress").AddComponent<ProgressManager>();
            // Both settings are made inside the build callback, so that they are in place when the
            // store loads its file; the encoded cases depend on that.
            progress->saveMan = store;
            progress->encrypt = encrypt;
        });
        // Added after the build, so only messages raised by later calls are collected.
        progress->onProgress.Add([this](const std::string& text) { messages.push_back(text); });
        return *progress;
    }

    // The move count has to be set first, since WinGame passes it on as the steps of the result.
    void Win(std::int32_t moves) {
        goals->SetMoves(moves);
        round->WinGame();
    }

    fs::path File() const { return folders.User() / "data.usr"; }
    std::string FileText() const { return engine::ReadText(File().string()); }

    // Looks only at the top level of the user folder. The order of directory entries is
    // unspecified, so callers must not rely on which backup comes first.
    std::vector<fs::path> Backups() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folders.User()))
            if (entry.path().extension() == ".bak") found.push_back(entry.path());
        return found;
    }

    // Declared before the world, so it is destroyed after it and the folders outlive the
    // components that use them.
    testkit::TempDataFolders folders;
    engine::HeadlessWorld world;
    CountedGoals* goals = nullptr;
    PuzzleGameHandler* round = nullptr;
    SaveManager* store = nullptr;
    ProgressManager* progress = nullptr;
    std::vector<std::string> messages;
};

// A missing record fails the test without stopping it; the caller then compares whatever data
// holds, and the level name in the message shows which lookup failed.
ProgressData Stored(const ProgressManager& progress, const std::string& level, LevelType type) {
    ProgressData data;
    EXPECT_TRUE(progress.GetProgress(level, type, data)) << level;
    return data;
}

}  // namespace

TEST_F(ProgressTest, AFirstWinStoresTheRoundAsItWas) {
    CreateStore();
    round->solveTime = 45;
    Win(5);  // day, visual aids on, no timer: 10 points, the time is the limit, no mode bit

    // The four values are steps, points, time and finish, in the same order as the JSON members
    // below.
    EXPECT_EQ(Stored(*progress, "chapter1/level1", LevelType::Full), (ProgressData{5, 10, 45, 0}));
    EXPECT_EQ(messages, std::vector<std::string>{"Best score!"});
    EXPECT_EQ(FileText(),
              R"({"full":{"chapter1/level1":{"steps":5,"points":10,"time":45.0,"finish":0}},)"
              R"("extra":{},"user":{}})");
}

TEST_F(ProgressTest, AWinSetsTheBitsOfItsModes) {
    struct Case {
        bool timer;
        bool visuals;
        std::int32_t finish;
    } cases[] = {{false, true, 0}, {true, true, 1}, {false, false, 2}, {true, false, 1 | 2 | 4}};
    // The timer adds 1 and switched-off visual aids add 2. Both together also add 4, so the last
    // row gives 7 and not 3.
    for (const Case& c : cases) {
        CreateStore();
        round->enableTimer = c.timer;
        round->enableVisuals = c.visuals;
        Win(3);
        EXPECT_EQ(Stored(*progress, "chapter1/level1", LevelType::Full).finish, c.finish)
            << "timer " << c.timer << ", visuals " << c.visuals;
        // Without this the next build would load the old record and merge into it: the third row
        // would then read 1 | 2 = 3 instead of 2.
        fs::remove(File());
    }
}

TEST_F(ProgressTest, TheTimeOfARunningTimerIsTheTimeSpent) {
    CreateStore();
    round->enableTimer = true;
    world.Step();  // the round's first frame: "Ready!", clock stopped
    round->StartGame();
    world.RunFor(2);
    Win(3);
    // With the timer on, the elapsed seconds are stored, not the limit as in the first test. The
    // tolerance leaves room for frame rounding.
    EXPECT_NEAR(Stored(*progress, "chapter1/level1", LevelType::Full).time, 2.0f, 0.05f);
}

TEST_F(ProgressTest, EachFieldKeepsItsBestValueOnItsOwn) {
    CreateStore();
    // Needed for the last step below: a shorter time replaces the stored one only while the timer
    // is on.
    round->enableTimer = true;
    progress->SetProgress("a", {20, 50, 40, 1});

    // More moves but more points: the old steps stay, the new points are taken.
    progress->SetProgress("a", {25, 60, 45, 0});
    // Steps and time keep the smaller value (20 against 25, 40 against 45), points the larger, and
    // finish is 1 | 0 = 1.
    EXPECT_EQ(Stored(*progress, "a", LevelType::Full), (ProgressData{20, 60, 40, 1}));
    // Fewer moves, fewer points, less time and a new mode.
    progress->SetProgress("a", {15, 30, 35, 2});
    // Now steps and time drop to 15 and 35, points stay at 60, and the bits combine to 1 | 2 = 3.
    EXPECT_EQ(Stored(*progress, "a", LevelType::Full), (ProgressData{15, 60, 35, 3}));
    // Each of the three calls bettered at least one field, so each raised one message.
    EXPECT_EQ(messages.size(), 3u);
}

TEST_F(ProgressTest, ATimeTakenWithTheTimerOffNeverReplacesTheStoredOne) {
    CreateStore();
    progress->SetProgress("a", {20, 50, 40, 0});
    round->enableTimer = false;
    // The time of 10 would beat 40, but it is ignored with the timer off. The other fields tie, so
    // there is no second message either.
    progress->SetProgress("a", {20, 50, 10, 0});
    EXPECT_EQ(Stored(*progress, "a", LevelType::Full).time, 40);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ProgressTest, OnlyANewModeBitIsStillABestScore) {
    CreateStore();
    progress->SetProgress("a", {20, 50, 40, 1});
    progress->SetProgress("a", {20, 50, 40, 4});
    // Bits are only ever added by a merge: 1 | 4 = 5, with the other three fields unchanged.
    EXPECT_EQ(Stored(*progress, "a", LevelType::Full).finish, 5);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(ProgressTest, ARoundThatBettersNothingWritesNothing) {
    CreateStore();
    round->enableTimer = true;
    progress->SetProgress("a", {20, 50, 40, 3});
    // Every save replaces the file through a rename, which gives it a new inode.
    const auto inode = [this] {
        struct stat info {};
        stat(File().c_str(), &info);
        return info.st_ino;
    };
    const auto written = inode();

    progress->SetProgress("a", {20, 50, 40, 1});  // ties everywhere, no new bit
    progress->SetProgress("a", {21, 49, 41, 2});  // worse everywhere, no new bit
    // Comparing the text instead could not tell a skipped save from one that wrote the same
    // content again.
    EXPECT_EQ(inode(), written);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ProgressTest, TheLevelTypeChoosesTheDictionary) {
    CreateStore();
    struct Case {
        LevelType stored;
        LevelType readAs;
    } cases[] = {{LevelType::Full, LevelType::Full},
                 {LevelType::Extra, LevelType::Extra},
                 {LevelType::User, LevelType::User},
                 {LevelType::Random, LevelType::User}};
    for (const Case& c : cases) {
        SaveManager::levelType = c.stored;
        Win(1);
        EXPECT_EQ(progress->GetFinishedCount(c.readAs), 1) << EnumName(c.stored);
        // The User and Random rows share a dictionary and a level name, so a record left by the
        // first would let the second pass even if its win stored nothing.
        progress->RemoveProgress("chapter1/level1", c.stored);
    }
    // Also shows that removal maps Random to the user dictionary, just as storing does.
    EXPECT_TRUE(progress->data.user.empty());
}

TEST_F(ProgressTest, CountsAndSumsCoverOneTypeOnly) {
    CreateStore();
    round->enableTimer = true;
    progress->SetProgress("a", {10, 100, 20.5f, 1});
    progress->SetProgress("b", {5, 50, 10.25f, 1 | 2 | 4});
    progress->SetProgress("c", {1, 1, 1, 0});
    SaveManager::levelType = LevelType::Extra;
    // Stored under another type with large values, so any leak into the sums for Full would be
    // obvious.
    progress->SetProgress("x", {1000, 1000, 1000, 7});

    EXPECT_EQ(progress->GetFinishedCount(LevelType::Full), 3);
    // The finish values are 1, 7 and 0: the timer bit is in "a" and "b", the other two bits only
    // in "b". Basic gives 0, although the count without a mode includes "c".
    EXPECT_EQ(progress->GetFinishedCount(LevelType::Full, ModeType::Timer), 2);
    EXPECT_EQ(progress->GetFinishedCount(LevelType::Full, ModeType::Night), 1);
    EXPECT_EQ(progress->GetFinishedCount(LevelType::Full, ModeType::TimerNight), 1);
    EXPECT_EQ(progress->GetFinishedCount(LevelType::Full, ModeType::Basic), 0);
    // The sums are 10 + 5 + 1 steps, 100 + 50 + 1 points and 20.5 + 10.25 + 1 seconds.
    EXPECT_EQ(progress->GetFinishedSteps(LevelType::Full), 16);
    EXPECT_EQ(progress->GetFinishedPoints(LevelType::Full), 151);
    EXPECT_FLOAT_EQ(progress->GetFinishedTime(LevelType::Full), 31.75f);
    EXPECT_EQ(progress->GetFinishedCount(LevelType::User), 0);
}

TEST_F(ProgressTest, SumsOfHugeRecordsStopAtTheLimit) {
    // The two records add up to 4294967294, which does not fit a signed 32-bit integer, so the sum
    // has to stop at 2147483647 rather than wrap.
    engine::WriteText(File(), R"({"full":{"a":{"steps":2147483647},"b":{"steps":2147483647}}})");
    CreateStore();
    EXPECT_EQ(progress->GetFinishedSteps(LevelType::Full), 2147483647);
}

TEST_F(ProgressTest, SavingOrDeletingALevelForgetsItsResults) {
    CreateStore();
    SaveManager::levelType = LevelType::User;
    progress->SetProgress("mine", {1, 2, 3, 0});
    progress->SetProgress("other", {1, 2, 3, 0});

    // The events are raised by hand, with no level file involved; the progress store hears them
    // through its saveMan link.
    store->onLevelSaved.Raise("mine");
    EXPECT_FALSE(progress->GetDataForType(LevelType::User).contains("mine"));
    store->onLevelDeleted.Raise("other");
    EXPECT_TRUE(progress->data.user.empty());
    EXPECT_EQ(FileText(), R"({"full":{},"extra":{},"user":{}})");
}

TEST_F(ProgressTest, RemovingAnAbsentLevelStillWritesTheFile) {
    CreateStore();
    progress->RemoveProgress("never won", LevelType::Extra);
    EXPECT_EQ(FileText(), R"({"full":{},"extra":{},"user":{}})");
}

TEST_F(ProgressTest, AnEncodedFileRoundTrips) {
    CreateStore(true);
    SaveManager::levelType = LevelType::User;
    progress->SetProgress("Úroveň", {4, 8, 15.5f, 2});  // a name beyond ASCII survives
    // Decoding the file gives the same JSON layout as an unencoded save, with the name kept as
    // plain UTF-8.
    EXPECT_EQ(ProgressManager::DecodeFrom64(FileText()),
              R"({"full":{},"extra":{},"user":{"Úroveň":{"steps":4,"points":8,"time":15.5,)"
              R"("finish":2}}})");

    // A copy is needed because the next CreateStore points progress at a new component, which has
    // to get the same data from the file alone.
    Progress saved = progress->data;
    CreateStore(true);
    EXPECT_EQ(progress->data, saved);
}

TEST_F(ProgressTest, AMissingFileGivesEmptyProgressSilently) {
    // Created before the store, so that it covers the loading.
    engine::LogCapture log;
    CreateStore();
    EXPECT_EQ(progress->data, Progress{});
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(ProgressTest, AFileThatCannotBeUsedIsKeptAsABackup) {
    // The encrypt flag chooses how the file is read, and text is its raw content. The rows cover
    // broken JSON, valid JSON of the wrong shape or type, numbers out of range (2147483648 is one
    // above the 32-bit maximum), bad UTF-8, and content that fails at decoding or after it.
    struct Case {
        bool encrypt;
        std::string text;
    } cases[] = {
        {false, "not json"},
        {false, "{\"full\":{\"a\":{\"steps\":1}}"},
        {false, "[]"},
        {false, R"({"full":[]})"},
        {false, R"({"full":{"a":{"steps":"five"}}})"},
        {false, R"({"full":{"a":{"points":1e20}}})"},
        {false, R"({"user":{"a":{"steps":2147483648}}})"},
        {false, "{\"full\":{\"\xc3\x28\":{}}}"},  // not UTF-8
        {true, "not base64!"},
        {true, "e30"},                                      // wrong length
        {true, ProgressManager::EncodeTo64("{\"full\":")},  // decodes, does not parse
        {true, R"({"full":{},"extra":{},"user":{}})"},      // plain text, not encoded
    };
    for (const Case& c : cases) {
        engine::WriteText(File(), c.text);
        engine::LogCapture log;
        CreateStore(c.encrypt);

        EXPECT_EQ(progress->data, Progress{}) << c.text;
        std::vector<fs::path> backups = Backups();
        ASSERT_EQ(backups.size(), 1u) << c.text;
        // DecodeText brings the expected text into the form ReadText returns, which matters for
        // the row that is not valid UTF-8.
        EXPECT_EQ(engine::ReadText(backups[0].string()), engine::DecodeText(c.text));
        EXPECT_TRUE(log.Contains("cannot be used")) << c.text;
        EXPECT_TRUE(log.Contains(backups[0].string())) << c.text;

        // The game goes on with new progress; the backup stays as it was.
        Win(2);
        EXPECT_EQ(progress->GetFinishedCount(LevelType::Full), 1);
        EXPECT_EQ(Backups(), backups);
        // Both files go, so that the next row starts clean and again finds exactly one backup.
        fs::remove(backups[0]);
        fs::remove(File());
    }
}

TEST_F(ProgressTest, ASecondBrokenFileGetsItsOwnBackup) {
    for (const char* text : {"first", "second"}) {
        engine::WriteText(File(), text);
        CreateStore();
    }
    std::vector<fs::path> backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    // Different contents show that the second backup did not overwrite the first. Which one is
    // listed first is left open.
    EXPECT_NE(engine::ReadText(backups[0].string()), engine::ReadText(backups[1].string()));
}

TEST_F(ProgressTest, ProgressRecordsReadLikeTheSerializerWritesThem) {
    // Absent and null members keep a new record's values; unknown members are ignored.
    engine::WriteText(File(), R"({"extra":{"a":{"steps":3,"time":null,"extra":true}},"zz":1})");
    CreateStore();
    EXPECT_EQ(Stored(*progress, "a", LevelType::Extra), (ProgressData{3, 0, 0, 0}));
    EXPECT_TRUE(progress->data.full.empty());
}
