#pragma once
// Rewrites a level document for another grid size: every cell of the road, prop, start/finish
// and rule members keeps its column and row; cells that are not playable on the new grid are
// dropped. The shuffle members (rs, mt, l) keep their ids as stored, as the shuffle layer reads
// them, but rs stays aligned with r when a road cell is dropped.

#include <string>
#include <vector>

#include "board/puzzle_level.h"

struct LevelGridConversion {
    PuzzleLevel level;
    std::vector<std::string> dropped;  // one line per dropped cell, pair or path
    std::vector<std::string> notes;    // what was kept although it may no longer fit
};

LevelGridConversion ConvertLevelGrid(const PuzzleLevel& level, GridDimensions newGrid);
