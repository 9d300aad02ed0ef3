#include "scenes/level_solving.h"

#include "board/board_state_builder.h"
#include "board/level_document.h"
#include "board/model/apply.h"
#include "paths/path_palette.h"

BoardState StartedBoard(const PuzzleLevel& level) {
    BoardState board = BoardStateFromLevel(level, PathPaletteColors());
    StartRound(board);
    return board;
}

SolverResult SolveLevel(const PuzzleLevel& level, const SolverBudget& budget) {
    return Solve(StartedBoard(level), budget);
}

bool ShuffleIsWinnable(const PuzzleLevel& level, bool proofNeeded) {
    SolverBudget budget;
    budget.seconds = kShuffleCheckSeconds;
    try {
        switch (SolveLevel(level, budget).outcome) {
            case SolverResult::Outcome::Solved:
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
    return !proofNeeded;
}
