/*
 * Joins level documents to the solver: a document becomes a started board, the board is searched,
 * and the outcome becomes a yes or no for a drawn shuffle, with its par if one was found.
 * StoredPar goes another way and reads a par saved beforehand, without solving anything.
 */
#include "scenes/level_solving.h"

#include <filesystem>
#include <string_view>

#include "board/board_state_builder.h"
#include "board/level_document.h"
#include "board/level_name.h"
#include "board/model/apply.h"
#include "engine/data_folders.h"
#include "engine/text_file.h"
#include "paths/path_palette.h"

BoardState StartedBoard(const PuzzleLevel& level) {
    BoardState board = BoardStateFromLevel(level, PathPaletteColors());
    StartRound(board);
    return board;
}

SolverResult SolveLevel(const PuzzleLevel& level, const SolverBudget& budget) {
    return Solve(StartedBoard(level), budget);
}

// `par` is written only when the outcome is Solved, so a caller that reuses the variable must
// clear the old value itself.
bool ShuffleIsWinnable(const PuzzleLevel& level, bool proofNeeded,
                       std::optional<std::int32_t>* par) {
    SolverBudget budget;
    budget.seconds = kShuffleCheckSeconds;
    try {
        const SolverResult result = SolveLevel(level, budget);
        switch (result.outcome) {
            case SolverResult::Outcome::Solved:
                if (par) *par = result.par;
                return true;
            case SolverResult::Outcome::Unsolvable:
                return false;
            case SolverResult::Outcome::Unknown:
                break;
        }
    } catch (const LevelDocumentError&) {
        // The layers loaded this very document: nothing the check could add to that.
        return true;
    }
    // Reached only after Unknown: with `proofNeeded` false, a search that settled nothing still
    // passes the shuffle.
    return !proofNeeded;
}

std::optional<std::int32_t> StoredPar(LevelType type, const std::string& levelPath) {
    constexpr std::string_view kPrefix = "# par ";
    // The path comes from the hand-over: only a plain name inside the folder is looked up.
    if ((type != LevelType::Full && type != LevelType::Extra) || levelPath.empty() ||
        CheckLevelName(levelPath))
        return std::nullopt;
    // An Extra level "loop" leads to solutions/levels/loop.replay.
    const std::filesystem::path file = engine::AppDataFolder() / "solutions" /
                                       (type == LevelType::Full ? "campaign" : "levels") /
                                       (levelPath + ".replay");
    try {
        if (!std::filesystem::is_regular_file(file)) return std::nullopt;
        const std::string text = engine::ReadText(file.string());
        if (text.rfind(kPrefix, 0) != 0) return std::nullopt;
        // stoi stops at the first character after the digits, so "# par 12" and a line break give
        // 12. Without a number it throws, and the catch below turns that into no par.
        return std::stoi(text.substr(kPrefix.size()));
    } catch (const std::exception&) {
        // A broken solution file only costs the HUD its par.
        return std::nullopt;
    }
}
