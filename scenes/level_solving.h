#pragma once
// The solver on level documents: the board a round of the level starts with, as the game
// scene lays it out (its stored shuffle included), searched for its shortest solution.

#include "board/model/board_state.h"
#include "board/puzzle_level.h"
#include "solver/solver.h"

// The board once every car has taken its start cell. Throws LevelDocumentError for a document
// the game's layers refuse.
BoardState StartedBoard(const PuzzleLevel& level);

SolverResult SolveLevel(const PuzzleLevel& level, const SolverBudget& budget = {});

// Seconds the shuffle layer's check may search one drawn shuffle: it runs between two frames.
inline constexpr double kShuffleCheckSeconds = 1;

// Whether a drawn shuffle leaves a round that can be won. A shuffle the solver does not settle
// within its budget counts as lost when `proofNeeded` (a level that must be winnable), else as
// won: only a proven loss is drawn again.
bool ShuffleIsWinnable(const PuzzleLevel& level, bool proofNeeded);
