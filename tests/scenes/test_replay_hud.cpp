// What the replay tells of the HUD, and where it records a won round.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/level_document.h"
#include "catalogue/data_file.h"
#include "catalogue/progress.h"
#include "engine/text_file.h"
#include "scenes/level_hand_over.h"
#include "scenes/puzzle_replay.h"
#include "scenes/replay_script.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLevels = fs::path(TILEWAYS_SOURCE_DATA_DIR).parent_path() / "tests/scenes/levels";

// The lines of a replay of a level from tests/scenes/levels with its solution.
std::vector<std::string> Replay(const std::string& name, ReplayOptions options) {
    const std::string text = engine::ReadText(kLevels / (name + ".sav"));
    const PuzzleLevel level = ParseLevelDocument(text);
    const std::vector<ReplayAction> script =
        ParseReplayScript(engine::ReadText(kLevels / (name + ".replay")));
    std::vector<std::string> lines;
    RunReplay(text, level, script, options,
              [&](const std::string& line) { lines.push_back(line); });
    return lines;
}

// The HUD's lines without their times.
std::vector<std::string> HudLines(const std::vector<std::string>& lines) {
    std::vector<std::string> hud;
    for (const std::string& line : lines) {
        // A line is a time, a space and the event, so "1.50 hud Ready!" becomes "hud Ready!". The
        // closing result line has no time and loses its first word instead, which leaves "won
        // points=..." and matches neither prefix.
        const std::string event = line.substr(line.find(' ') + 1);
        if (event.starts_with("hud ") || event.starts_with("info ")) hud.push_back(event);
    }
    return hud;
}

// Points the user data at a temporary folder, so that recorded progress lands there. The order of
// the members matters: userEnv reads the path of user when it is built, and it is destroyed before
// the folder is.
class ReplayHud : public ::testing::Test {
protected:
    testkit::TempDir user;
    testkit::ScopedEnv userEnv{"TILEWAYS_USER_DATA", user.Path().string()};
};

TEST_F(ReplayHud, WonLevelInGermanShowsGermanTextsAndRecordsTheResult) {
    ReplayOptions options;
    options.language = "GER";
    options.levelPath = "straight";
    options.levelName = "straight";
    options.recordProgress = true;

    const std::vector<std::string> lines = Replay("straight", options);

    // The folder starts without any progress, so the first win counts as a new best and brings the
    // extra info line.
    EXPECT_EQ(HudLines(lines),
              (std::vector<std::string>{"hud Bereit!", "hud Los!", "hud Gut gemacht!",
                                        "info Neuer Bestwert!"}));
    const Progress progress =
        RecordFromText<Progress>(engine::ReadText(user.Path() / "data.usr"), false);
    ASSERT_TRUE(progress.user.contains("straight"));
    // The steps recorded are the moves of the solution: one tile move and six path steps.
    EXPECT_EQ(progress.user.at("straight").steps, 7);
    // The win goes into the user table alone; the full table must stay untouched.
    EXPECT_TRUE(progress.full.empty());
}

TEST_F(ReplayHud, WithoutLevelPathNothingIsRecordedAndTextsStayEnglish) {
    const std::vector<std::string> lines = Replay("straight", {});

    // With no result recorded, the line about a new best is missing as well.
    EXPECT_EQ(HudLines(lines),
              (std::vector<std::string>{"hud Ready!", "hud Go!", "hud Well done!"}));
    EXPECT_FALSE(fs::exists(user.Path() / "data.usr"));
}

TEST_F(ReplayHud, UnknownLanguageNamesTheKnownOnes) {
    ReplayOptions options;
    options.language = "XX";

    try {
        Replay("straight", options);
        FAIL() << "no error";
    } catch (const ReplayOptionError& error) {
        // The whole message is compared, so adding a language to the table or changing the order
        // means changing this text.
        EXPECT_EQ(std::string(error.what()),
                  "unknown language \"XX\"; the table has ENG, GER, FRA, CZE, SVK");
    }
}

TEST(LevelHandOver, FilesGoByTheirPathInsideALevelFolder) {
    testkit::TempDataFolders folders;
    const fs::path outside = folders.User() / "elsewhere" / "Loop.sav";
    struct Case {
        fs::path file;
        LevelHandOver expected;
    };
    // A campaign file keeps its chapter folder in the path, while its name is the bare file name
    // without the suffix. The levels folder gives Extra under the application data and User under
    // the user data. A file outside these folders is reduced to its bare name and counts as a user
    // level.
    const std::vector<Case> cases = {
        {folders.App() / "campaign" / "chapter1" / "Bend.sav",
         {"chapter1/Bend", "Bend", LevelType::Full}},
        {folders.App() / "levels" / "Maze.sav", {"Maze", "Maze", LevelType::Extra}},
        {folders.User() / "levels" / "Mine.sav", {"Mine", "Mine", LevelType::User}},
        {outside, {"Loop", "Loop", LevelType::User}},
    };
    for (const Case& each : cases) {
        // The test creates none of these files, so the answer has to come from the path alone.
        const LevelHandOver handOver = HandOverForFile(each.file);
        EXPECT_EQ(handOver.path, each.expected.path) << each.file;
        EXPECT_EQ(handOver.name, each.expected.name) << each.file;
        EXPECT_EQ(handOver.type, each.expected.type) << each.file;
    }
}

}  // namespace
