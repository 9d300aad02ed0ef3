#pragma once
// The level document: one small record per level, written and read as JSON with one-letter
// keys (level_document.h). Cell ids count on the grid `d`; see the layers for who owns what.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/level_types.h"

// A single tile whose movement axis differs from the default.
struct MoveTypeData {
    std::int32_t t = 0;  // the tile's original road cell
    std::int32_t m = 0;  // its TileMovement

    bool operator==(const MoveTypeData&) const = default;
};

// A tile that locks other tiles.
struct LockBlockData {
    std::int32_t m = 0;           // cell of the locking tile
    std::vector<std::int32_t> s;  // cells of the tiles it locks
    std::int32_t c = 0;           // index into the shuffle layer's lock colors

    bool operator==(const LockBlockData&) const = default;
};

// One colored path.
struct StartBlockData {
    std::vector<std::int32_t> s;  // start cell, then alternative starts
    std::vector<std::int32_t> f;  // finish cell, then alternative finishes
    std::int32_t c = 0;           // index into the start/finish layer's path colors
    std::vector<std::int32_t> r;  // required checkpoints

    bool operator==(const StartBlockData&) const = default;
};

struct PuzzleLevel {
    GoalType g = GoalType::Goal;
    FinishType f = FinishType::Exclusive;
    ColorType c = ColorType::Exclusive;
    GridDimensions d{13, 13};
    std::vector<std::int32_t> r;   // every road cell, tight and non-walkable ones included
    std::vector<std::int32_t> rt;  // tight road cells
    std::vector<std::int32_t> rn;  // non-walkable (grass) tiles
    std::int32_t mm = 2;           // how far, in cells, a tile may move from its original cell
    std::vector<MoveTypeData> mt;
    std::vector<std::int32_t> rs;  // start cell of the tile of r[k]; -1 removes that tile
    std::vector<LockBlockData> l;
    std::vector<std::int32_t> h;  // prop cells
    std::vector<StartBlockData> s;
    std::vector<std::int32_t> u;    // universal blocks
    std::vector<std::int32_t> p;    // prerequisite pairs, flattened: master, slave, ...
    std::vector<std::int32_t> m;    // mirror pairs, flattened the same way
    std::vector<MirrorMovement> t;  // kind of mirror pair k
    std::optional<std::string> a;   // author
    std::optional<std::string> n;   // level name

    bool operator==(const PuzzleLevel&) const = default;
};
