#pragma once
// Replay scripts: what a player does in a round, one action per line, `#` starts a comment.
// Cells are the board's cell ids. This is also how solutions are stored.
//
//   tile C1 C2 [C3 ...]   press the movable tile on C1, drag over the centres of C2, C3, ...
//   car P C1 [C2 ...]     drag the car of path P (its index in the level's `s`) over the cells
//   altstart P C          press the alternative start of path P on cell C
//   wait S                let S seconds of game time pass
//   restart               restart the round, as the HUD's restart control does

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/puzzle_level.h"

struct ReplayAction {
    enum class Kind { Tile, Car, AltStart, Wait, Restart };

    Kind kind = Kind::Wait;
    int path = -1;                    // car and altstart
    std::vector<std::int32_t> cells;  // tile, car and altstart
    float seconds = 0;                // wait
    int line = 0;                     // where it stands in the script, from 1
};

class ReplayScriptError : public std::runtime_error {
public:
    ReplayScriptError(int line, const std::string& message);
    int line() const { return m_line; }

private:
    int m_line;
};

// Throws ReplayScriptError naming the line of the first action out of shape.
std::vector<ReplayAction> ParseReplayScript(std::string_view text);
// Paths and cells must exist in the level: throws ReplayScriptError otherwise.
void CheckReplayScript(const std::vector<ReplayAction>& actions, const PuzzleLevel& level);
