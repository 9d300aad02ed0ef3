#pragma once
// The solver on level documents: the board a round of the level starts with, as the game
// scene lays it out (its stored shuffle included), searched for its shortest solution.

#include <cstdint>
#include <optional>
#include <string>

#include "board/level_types.h"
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
// `par` receives the fewest moves when the solver found them.
bool ShuffleIsWinnable(const PuzzleLevel& level, bool proofNeeded,
                       std::optional<std::int32_t>* par = nullptr);

// The par stored with a shipped level's solution (its first line, "# par N"), if any.
std::optional<std::int32_t> StoredPar(LevelType type, const std::string& levelPath);
