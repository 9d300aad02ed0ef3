#pragma once
// The solver: searches the puzzle model for a way to win the round with the fewest moves, as
// the goal rule counts them (every tile step and every path step, undo steps included). It
// tries tile steps, car steps and alternative starts through the model's own Apply, so it plays
// by exactly the rules of the game. The search is iterative deepening on the moves made plus a
// lower bound of the moves still needed (move_bound.h), with a table of the boards already
// seen, so each board is searched once per bound. Within its budget it proves the shortest
// solution, or that the round cannot be won at all; otherwise it says it does not know.

#include <cstdint>
#include <vector>

#include "board/model/board_state.h"
#include "board/model/move.h"

struct SolverBudget {
    double seconds = 5;                 // of the calling thread's real time
    std::size_t maxBoards = 4'000'000;  // boards kept in the table (a few hundred bytes each)
};

struct SolverResult {
    enum class Outcome { Solved, Unsolvable, Unknown };

    Outcome outcome = Outcome::Unknown;
    std::vector<Move> moves;  // from the given state to the win
    std::int32_t par = 0;     // the moves they cost, as the goal rule counts them
    std::uint64_t nodes = 0;  // boards searched
};

// `state` is a round under way (StartRound done), possibly with moves made already; the par
// counts the moves from there.
SolverResult Solve(const BoardState& state, const SolverBudget& budget = {});

const char* OutcomeName(SolverResult::Outcome outcome);
