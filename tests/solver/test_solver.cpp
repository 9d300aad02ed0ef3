/*
 * Checks the solver against the game itself and against levels whose answer is known. A stored
 * level is parsed, turned into a started board and solved; the moves then become a replay script,
 * which must win in the game scene with as many moves as the solver counted. Other tests change
 * the example level until it cannot be won, or cut the budget short, to tell Unsolvable from
 * Unknown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/level_document.h"
#include "board/model/apply.h"
#include "engine/text_file.h"
#include "scenes/level_solving.h"
#include "scenes/puzzle_replay.h"
#include "scenes/replay_script.h"
#include "solver/solution_script.h"
#include "solver/solver.h"
#include "tests/testkit/example_level.h"

namespace {

const std::filesystem::path kLevels =
    std::filesystem::path(TILEWAYS_SOURCE_DATA_DIR).parent_path() / "tests" / "scenes" / "levels";

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// Plays the script in the game scene, headless, as `tileways replay` does.
ReplayResult Replay(const std::string& levelText, const std::string& script) {
    const PuzzleLevel level = ParseLevelDocument(levelText);
    const std::vector<ReplayAction> actions = ParseReplayScript(script);
    CheckReplayScript(actions, level);
    return RunReplay(levelText, level, actions, {}, [](const std::string&) {});
}

// The name is both the file in kLevels without its .sav and the last part of the test's name,
// where gtest accepts only letters, digits and underscores.
struct KnownLevel {
    const char* name;
    std::int32_t par;  // the fewest moves, counted by hand from its layout
};

class ShortestSolution : public testing::TestWithParam<KnownLevel> {};

TEST_P(ShortestSolution, HasTheFewestMovesAndWinsTheGameWithThem) {
    const KnownLevel known = GetParam();
    const std::string text =
        engine::ReadText((kLevels / (std::string(known.name) + ".sav")).string());
    const PuzzleLevel level = ParseLevelDocument(text);
    const BoardState board = StartedBoard(level);
    const SolverResult solved = Solve(board);
    ASSERT_EQ(solved.outcome, SolverResult::Outcome::Solved);
    EXPECT_EQ(solved.par, known.par);

    const std::string script = Joined(SolutionScript(board, solved.moves));
    const ReplayResult replayed = Replay(text, script);
    EXPECT_EQ(replayed.outcome, ReplayResult::Outcome::Won) << script;
    EXPECT_EQ(replayed.moves, solved.par) << script;

    // From any point of the solution, the rest of it is a shortest solution from there.
    BoardState next = board;
    ASSERT_TRUE(ApplyInPlace(next, solved.moves.front()));
    const SolverResult rest = Solve(next);
    ASSERT_EQ(rest.outcome, SolverResult::Outcome::Solved);
    // Adds next.moves rather than a fixed 1, because in the game one drag of a mirrored pair
    // counts as two moves.
    EXPECT_EQ(next.moves + rest.par, solved.par);
}

INSTANTIATE_TEST_SUITE_P(StoredLevels, ShortestSolution,
                         testing::Values(KnownLevel{"straight", 7}, KnownLevel{"corner", 9},
                                         KnownLevel{"mirror", 8}, KnownLevel{"two_paths", 12},
                                         KnownLevel{"alt_start", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The example level: a road on cells 40, 41 and 42, a path from 40 to 42.
TEST(Solver, ProvesThatALostRoundCannotBeWon) {
    struct Case {
        const char* what;
        std::function<void(PuzzleLevel&)> change;
    };
    // In the third case mm stays 2, so the tile on 42 gets no further along its row than 44, short
    // of the finish on 46.
    const Case cases[] = {
        {"the middle tile is gone and no tile moves",
         [](PuzzleLevel& level) {
             level.rs = {40, -1, 42};
             level.mm = 0;
         }},
        {"the start has no road under it",
         [](PuzzleLevel& level) {
             level.rs = {59, 41, 42};
         }},
        {"no tile reaches the finish", [](PuzzleLevel& level) { level.s[0].f = {46}; }},
        // Found only by trying everything: each path alone could drive.
        {"two paths must cross one cell",
         [](PuzzleLevel& level) {
             level.mm = 0;
             // The paths 40, 41, 42 and 22, 41, 60 share cell 41. The prop on 60 is removed below
             // because the second path ends there.
             level.r = {40, 41, 42, 22, 60};
             level.h.clear();
             level.s.push_back({{22}, {60}, 1, {}});
         }},
    };
    for (const Case& c : cases) {
        PuzzleLevel level = ParseLevelDocument(testkit::kOnePathLevel);
        // Cleared before the change, since the first two cases fill rs themselves and the last
        // gives r five entries, which the three stored in rs would not match.
        level.rs.clear();
        c.change(level);
        const SolverResult result = SolveLevel(level);
        EXPECT_EQ(result.outcome, SolverResult::Outcome::Unsolvable) << c.what;
        EXPECT_TRUE(result.moves.empty()) << c.what;
    }
}

TEST(Solver, SaysItDoesNotKnowWhenTheBudgetRunsOut) {
    const PuzzleLevel level =
        ParseLevelDocument(engine::ReadText((kLevels / "two_paths.sav").string()));
    SolverBudget budget;
    // The test above solves this level in 12 moves without a set budget, so Unknown here comes
    // from the limit and not from the level.
    budget.maxBoards = 2;
    const SolverResult result = SolveLevel(level, budget);
    EXPECT_EQ(result.outcome, SolverResult::Outcome::Unknown);
    EXPECT_STREQ(OutcomeName(result.outcome), "unknown");
}

}  // namespace
