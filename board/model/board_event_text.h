#pragma once
// One line per board event, in the words the replay prints ("tileMoved 20 21", "pathAdded 0
// 40 41", "goalReached universal"): cells by id, paths by their place in the level document.

#include <string>

#include "board/model/board_event.h"
#include "board/model/board_state.h"

std::string BoardEventText(const BoardState& state, const BoardEvent& event);
