#pragma once
// A solution as the lines of a replay script (the format `tileways replay` reads and solutions
// are stored in): the steps of one tile in a row become one drag of the tile over the cells it
// passes, the steps of one car in a row one drag of the car. Cells are the board's cell ids,
// paths their places in the level document.

#include <string>
#include <vector>

#include "board/model/board_state.h"
#include "board/model/move.h"

// `state` is where the moves start from; each must be one the model accepts there.
std::vector<std::string> SolutionScript(const BoardState& state, const std::vector<Move>& moves);
