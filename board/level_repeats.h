#pragma once
// A cell may stand once in each list of a level document. Repeats cost the layers a tile, a
// refresh of its neighbours or a lock each, so a few kilobytes of repeats could keep a load busy
// for minutes; they are dropped here, the first of each kept, before any layer sees them.

#include <string>
#include <vector>

#include "board/puzzle_level.h"

// Drops the later repeats of every cell list, of pairs in `p` and `m` (with their kinds in `t`),
// of lock records naming the same locking tile and of move types for the same tile. `rs` loses
// the entries of dropped road cells so that it stays aligned with `r`. One note per list that
// lost entries.
std::vector<std::string> DropRepeatedCells(PuzzleLevel& level);
