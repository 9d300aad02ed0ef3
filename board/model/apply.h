#pragma once
// Applying moves to the puzzle model. Apply is the whole rule book: a tile step checks the
// tile's axis, reach, locks, props and free cells and moves its mirror partner along; a car
// step asks the occupancy rule, checks for other cars, moves a mirror partner and lets the
// goal rule judge it; an alternative start undoes the path and starts it anew.

#include "board/model/board_event.h"
#include "board/model/board_state.h"
#include "board/model/move.h"

struct ApplyResult {
    BoardState state;       // the state after the move; unchanged when nothing happened
    bool accepted = false;  // the move did what it asked for
    BoardEvents events;     // what it caused, in order; refusals are events too
};

ApplyResult Apply(const BoardState& state, const Move& move);

// The same on the state itself, for searches that keep their own copies. Events are appended
// when `events` is given.
bool ApplyInPlace(BoardState& state, const Move& move, BoardEvents* events = nullptr);

// Starts the round on a state fresh from its builder: the goals are counted and each car
// takes its start cell (a car whose start cell is refused never moves).
BoardEvents StartRound(BoardState& state);
