/*
 * Plays small levels from text scripts through the whole replay chain and checks the event lines
 * and the final result. The level text is parsed into a PuzzleLevel, the script into actions that
 * are checked against that level, and RunReplay then plays them and passes each line to a
 * callback. Mistakes in a script surface before anything is played, while a level the layers
 * refuse surfaces only in RunReplay. Several expectations hold exact times and points, so changes
 * in pacing or scoring show up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "board/level_document.h"
#include "engine/text_file.h"
#include "scenes/puzzle_replay.h"
#include "scenes/replay_script.h"

namespace {

const std::filesystem::path kLevels =
    std::filesystem::path(TILEWAYS_SOURCE_DATA_DIR).parent_path() / "tests" / "scenes" / "levels";

struct Replayed {
    std::vector<std::string> lines;
    ReplayResult result;
};

// The script is checked against the level before the run, so one that does not fit throws here and
// is never played.
Replayed Replay(const std::string& name, const std::string& script,
                const ReplayOptions& options = {}) {
    const std::string text = engine::ReadText((kLevels / (name + ".sav")).string());
    const PuzzleLevel level = ParseLevelDocument(text);
    const std::vector<ReplayAction> actions = ParseReplayScript(script);
    CheckReplayScript(actions, level);
    Replayed replayed;
    replayed.result = RunReplay(text, level, actions, options, [&](const std::string& line) {
        // What the HUD shows is the HUD's own story.
        if (line.find(" hud ") == std::string::npos && line.find(" info ") == std::string::npos)
            replayed.lines.push_back(line);
    });
    return replayed;
}

std::string Solution(const std::string& name) {
    return engine::ReadText((kLevels / (name + ".replay")).string());
}

// The round's score: road cells to the power 1.5, less the moves, at least 10.
int Score(int cells, int moves, int multiplier = 1) {
    // The power is cut to a whole number before the moves come off: 7 cells give 18.52, so 18, and
    // 7 moves leave 11. With 9 moves only 9 would be left, so the floor of 10 applies. The
    // multiplier comes last and scales the floor too.
    return multiplier * std::max(10, static_cast<int>(std::pow(cells, 1.5)) - moves);
}

struct SolvedLevel {
    const char* name;
    int cells;
    int moves;
    bool visuals;
};

class StoredSolution : public testing::TestWithParam<SolvedLevel> {};

TEST_P(StoredSolution, ReplaysToAWinWithTheScoreOfItsCellsAndMoves) {
    const SolvedLevel level = GetParam();
    ReplayOptions options;
    options.visuals = level.visuals;
    const Replayed replayed = Replay(level.name, Solution(level.name), options);

    // A round without visuals earns double: two_paths gives 41 - 12 = 29 points with them and 58
    // without.
    const int score = Score(level.cells, level.moves, level.visuals ? 1 : 2);
    // The reached count is printed on both sides of the slash, so the line matches only if every
    // goal of the level was reached.
    EXPECT_EQ(replayed.lines.back(), "result won points=" + std::to_string(score) +
                                         " moves=" + std::to_string(level.moves) +
                                         " goals=" + std::to_string(replayed.result.goals) + "/" +
                                         std::to_string(replayed.result.goals) + " time=30.00");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, StoredSolution,
    testing::Values(SolvedLevel{"straight", 7, 7, true}, SolvedLevel{"corner", 7, 9, true},
                    SolvedLevel{"mirror", 7, 8, true}, SolvedLevel{"alt_start", 7, 5, true},
                    SolvedLevel{"two_paths", 12, 12, true},
                    SolvedLevel{"two_paths", 12, 12, false}),
    [](const auto& info) {
        // GoogleTest needs a unique name for each case, and two_paths is listed twice, so the run
        // without visuals gets a suffix.
        return std::string(info.param.name) + (info.param.visuals ? "" : "_without_visuals");
    });

TEST(Replay, TellsTheRoundEventByEvent) {
    const Replayed replayed = Replay("straight", Solution("straight"));
    // One tile move brings a tile to cell 43, which the path then crosses on its way from 40 to 46
    // in six steps. That makes 7 moves, hence 18 - 7 = 11 points. Goal and win carry the time of
    // the last step.
    const std::vector<std::string> expected{"0.02 init",
                                            "1.50 beforeStart",
                                            "1.50 goalAdded 0",
                                            "2.50 started",
                                            "2.53 tileMoved 62 43",
                                            "2.58 pathAdded 0 40 41",
                                            "2.60 pathAdded 0 41 42",
                                            "2.62 pathAdded 0 42 43",
                                            "2.63 pathAdded 0 43 44",
                                            "2.65 pathAdded 0 44 45",
                                            "2.67 pathAdded 0 45 46",
                                            "2.67 goalReached 0",
                                            "2.67 won",
                                            "result won points=11 moves=7 goals=1/1 time=30.00"};
    EXPECT_EQ(replayed.lines, expected);
}

TEST(Replay, TimedRoundWithNothingDoneFails) {
    ReplayOptions options;
    options.timer = true;
    options.solveTime = 2;
    const Replayed replayed = Replay("straight", "", options);

    EXPECT_EQ(replayed.result.outcome, ReplayResult::Outcome::Failed);
    const std::vector<std::string> tail(replayed.lines.end() - 3, replayed.lines.end());
    // The round starts about 2.5 seconds in, so a limit of 2 runs out at 4.52, and the restart is
    // announced 2 seconds later. With no moves made, the 7 cells keep their full 18 points.
    EXPECT_EQ(tail, (std::vector<std::string>{"4.52 failed", "6.52 beforeRestart",
                                              "result failed points=18 moves=0 goals=0/1 "
                                              "time=2.00"}));
}

TEST(Replay, TimedWinEarnsTheSecondsLeft) {
    ReplayOptions options;
    options.timer = true;
    options.solveTime = 20;
    const Replayed replayed = Replay("straight", Solution("straight"), options);
    const ReplayResult& result = replayed.result;

    ASSERT_EQ(result.outcome, ReplayResult::Outcome::Won);
    // The seconds left are cut to a whole number before they are added: if 0.2 were spent, 19.8
    // would count as 19, for 11 + 19 = 30 points.
    EXPECT_EQ(result.points, Score(7, 7) + static_cast<int>(20 - result.timeSpent));
}

TEST(Replay, RestartBeginsTheRoundAnew) {
    // The solution begins with the same tile move, so it can work, and the total can stay at 7
    // moves, only if the restart put the tile back and cleared the count.
    const Replayed replayed = Replay("straight", "tile 62 43\nrestart\n" + Solution("straight"));
    int inits = 0;
    for (const std::string& line : replayed.lines) inits += line.ends_with(" init");
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(replayed.lines.back(), "result won points=11 moves=7 goals=1/1 time=30.00");
}

TEST(Replay, UnsolvedRoundIsStillRunningTenSecondsAfterTheScript) {
    const Replayed replayed = Replay("straight", "car 0 41 42\nwait 1.5");
    EXPECT_EQ(replayed.result.outcome, ReplayResult::Outcome::Running);
    // Two path steps count as two moves, which leaves 18 - 2 = 16 points. The goal is never
    // reached, so the run has to end by itself.
    EXPECT_EQ(replayed.lines.back(), "result running points=16 moves=2 goals=0/1 time=30.00");
}

TEST(Replay, SeededAutomaticShuffleRepeatsItself) {
    ReplayOptions options;
    options.autoShuffle = true;
    options.seed = 11;
    const Replayed first = Replay("two_paths", "", options);
    const Replayed second = Replay("two_paths", "", options);
    // With no script, the seed is the only input to the shuffle, so equal lines mean that equal
    // moves were drawn at equal times.
    EXPECT_EQ(first.lines, second.lines);
}

TEST(Replay, LevelTheLayersRefuseIsReported) {
    const std::string text =
        R"({"d":{"x":19,"y":15},"r":[40,41],"s":[{"s":[40],"f":[41],"c":99,"r":[]}]})";
    // Parsing stands outside the expected throw: the document must read well and be refused only
    // when it is played.
    const PuzzleLevel level = ParseLevelDocument(text);
    EXPECT_THROW(RunReplay(text, level, {}, {}, [](const std::string&) {}), ReplayLevelError);
}

// A faulty script, the line the error must name, counted from 1, and a fragment of its message.
struct BadLine {
    const char* script;
    int line;
    const char* message;
};

class BadScript : public testing::TestWithParam<BadLine> {};

TEST_P(BadScript, NamesTheLineAndWhatIsWrong) {
    const BadLine bad = GetParam();
    const PuzzleLevel level =
        ParseLevelDocument(engine::ReadText((kLevels / "straight.sav").string()));
    try {
        // The parser sees only the text, so mistakes that depend on the level, such as cell 5 or
        // path 3, can be found only by the check. Both calls therefore share one try block.
        CheckReplayScript(ParseReplayScript(bad.script), level);
        FAIL() << "accepted: " << bad.script;
    } catch (const ReplayScriptError& error) {
        EXPECT_EQ(error.line(), bad.line);
        EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, BadScript,
                         testing::Values(BadLine{"# only a comment\njump 1 2", 2,
                                                 "unknown action \"jump\""},
                                         BadLine{"tile 40", 1, "expected tile C1 C2"},
                                         BadLine{"tile 40 x1", 1, "\"x1\" is no cell id"},
                                         BadLine{"tile 40 5", 1, "cell 5 is not a playable cell"},
                                         BadLine{"car -1 41", 1, "path index"},
                                         BadLine{"car 3 41", 1, "the level has no path 3"},
                                         BadLine{"altstart 0 41 42", 1, "expected altstart P C"},
                                         BadLine{"wait -1", 1, "no number of seconds"},
                                         BadLine{"\n\nwait soon", 3, "no number of seconds"},
                                         BadLine{"restart now", 1, "expected restart"}));

TEST(ReplayScript, ReadsEveryActionWithItsLine) {
    const std::vector<ReplayAction> actions = ParseReplayScript(
        "tile 62 43 # back home\n\ncar 0 41 42\naltstart 0 41\r\nwait 0.5\nrestart");
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[0].kind, ReplayAction::Kind::Tile);
    EXPECT_EQ(actions[0].cells, (std::vector<std::int32_t>{62, 43}));
    EXPECT_EQ(actions[1].kind, ReplayAction::Kind::Car);
    EXPECT_EQ(actions[1].line, 3);
    EXPECT_EQ(actions[1].path, 0);
    EXPECT_EQ(actions[2].kind, ReplayAction::Kind::AltStart);
    EXPECT_FLOAT_EQ(actions[3].seconds, 0.5f);
    EXPECT_EQ(actions[4].kind, ReplayAction::Kind::Restart);
}

}  // namespace
