#include <gtest/gtest.h>

#include <string>

#include "board/level_document.h"
#include "board/save_manager.h"
#include "catalogue/level_generator.h"
#include "scenes/level_solving.h"
#include "scenes/puzzle_replay.h"
#include "scenes/random_level_scene.h"
#include "scenes/replay_script.h"
#include "solver/solution_script.h"

namespace {

// A sample of the seeds `tileways generate` takes: each level, shuffled as the game scene
// shuffles it, is won by the solver's solution in the game, with the moves it claims.
TEST(RandomLevels, ShuffledGeneratedLevelsAreWonWithTheSolversPar) {
    const std::string name = SaveManager::asyncLoadName;
    const LevelType type = SaveManager::levelType;
    for (std::uint64_t seed : {3u, 17u, 29u, 64u, 101u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random random(seed);
        LevelGenerator generator;
        generator.GenerateLevel(random);
        const PuzzleLevel level = ShuffleLevel(generator.levelData, seed);
        ASSERT_EQ(level.rs.size(), level.r.size());

        const BoardState board = StartedBoard(level);
        SolverBudget budget;
        budget.seconds = 30;  // far above what these take; a slow machine must not fail them
        const SolverResult solved = Solve(board, budget);
        ASSERT_EQ(solved.outcome, SolverResult::Outcome::Solved);

        std::string script;
        for (const std::string& line : SolutionScript(board, solved.moves)) script += line + '\n';
        const std::string text = WriteLevelDocument(level);
        const std::vector<ReplayAction> actions = ParseReplayScript(script);
        CheckReplayScript(actions, level);
        const ReplayResult result = RunReplay(text, level, actions, {}, [](const std::string&) {});
        EXPECT_EQ(result.outcome, ReplayResult::Outcome::Won) << script;
        EXPECT_EQ(result.moves, solved.par) << script;
    }
    SaveManager::asyncLoadName = name;
    SaveManager::levelType = type;
}

}  // namespace
