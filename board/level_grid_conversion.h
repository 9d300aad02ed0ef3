#pragma once
// Rewrites a level document for another grid size: every stored cell id keeps its column and
// row, those of the shuffle members (rs, mt, l) included; cells that are not playable on the new
// grid are dropped, and rs stays aligned with r when a road cell is dropped. Only props may go
// without changing the puzzle: a dropped tile, path, block or rule pair is a misfit.

#include <string>
#include <vector>

#include "board/puzzle_level.h"

struct LevelGridConversion {
    PuzzleLevel level;
    std::vector<std::string> dropped;  // one line per dropped prop
    std::vector<std::string> misfits;  // one line per dropped tile, path, block, pair or lock
};

LevelGridConversion ConvertLevelGrid(const PuzzleLevel& level, GridDimensions newGrid);
