#pragma once
// The puzzle model: everything the rules need to know about a round, and nothing a scene
// shows. A BoardState is a value: copy it, change the copy with Apply (apply.h), compare and
// hash it. What never changes during a round (the layout: each tile's and path's fixed
// data, props, rule kinds) is shared between copies; what moves is stored in the state.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/model/board_grid.h"
#include "board/model/board_ids.h"
#include "board/model/rule_types.h"
#include "engine/math.h"

// The fixed data of a movable tile.
struct TileData {
    CellId original;       // its cell in the level's road layout (its solution cell)
    bool walkable = true;  // grass moves like road but carries no car
    TileId mirror;         // the partner that moves mirrored with it, if any
    MirrorMovement mirrorType = MirrorMovement::None;
    std::vector<TileId> lockedTiles;                 // a key keeps these locked
    engine::Rgba lockColor = engine::Rgba::White();  // white opens for any car
};

// The fixed data of a path: its car's color, goals and links.
struct PathData {
    std::int32_t documentIndex = 0;  // its place in the level document's paths
    std::int32_t colorIndex = 0;     // into the path palette
    engine::Rgba color = engine::Rgba::White();
    CellId start;
    std::vector<CellId> altStarts;  // the start cell itself first, when the path offers any
    std::vector<CellId> finishes;   // empty under universal finishes: those are universal goals
    std::vector<CellId> required;   // checkpoints, in checkpoint order
    PathId prerequisite;            // must reach its goal before this path's car may move
    PathId mirror;                  // moves mirrored with this path's car, if any
    MirrorMovement mirrorType = MirrorMovement::None;
};

// A goal that belongs to no path: whoever steps on it claims it.
struct UniversalGoal {
    CellId cell;
    bool notFinish = true;  // a universal block; false for a finish made universal
};

struct BoardLayout {
    ColorType colorRule = ColorType::Exclusive;
    GoalType goalRule = GoalType::Goal;
    FinishType finishType = FinishType::Exclusive;
    bool carCollisionAllowed = false;
    std::vector<TileData> tiles;
    std::vector<PathData> paths;
    std::vector<UniversalGoal> universalGoals;
    std::vector<bool> prop;               // by cell: a prop stands there, no tile may enter
    std::vector<bool> roadProp;           // by cell: a fixed walkable prop
    std::vector<std::int16_t> uniGoalAt;  // by cell: index into universalGoals, or -1

    BoardLayout();
};

struct TileState {
    CellId cell;
    CellId origin;  // the reach is measured from here
    TileMovement moveType = TileMovement::XZ;
    std::int32_t maxMove = 2;  // cells from the origin, per axis
    bool locked = false;       // by a key tile

    bool operator==(const TileState&) const = default;
};

struct PathState {
    std::vector<CellId> cells;       // start first, head last; empty when the start was refused
    bool active = true;              // its car accepts moves
    bool reached = false;            // its goal counts now (checkpoint rules)
    std::vector<bool> passed;        // by checkpoint index: covered (any order)
    std::int32_t orderedPassed = 0;  // checkpoints passed in order

    bool operator==(const PathState&) const = default;
};

// The color a cell records for the paths on it.
struct CellRecord {
    engine::Rgba color{0, 0, 0, 0};
    bool present = false;

    bool operator==(const CellRecord& o) const { return present == o.present && color == o.color; }
};

struct BoardState {
    std::shared_ptr<const BoardLayout> layout;
    std::vector<TileState> tiles;      // by TileId
    std::vector<PathState> paths;      // by PathId
    std::vector<std::int16_t> tileAt;  // by cell: the tile standing there, or -1
    std::vector<CellRecord> pathGrid;  // by cell
    std::vector<bool> uniClaimed;      // by universal goal
    std::int32_t moves = 0;
    std::int32_t goals = 0;
    std::int32_t goalsReached = 0;
    bool won = false;  // every goal was reached at once: the round is over

    const TileData& tile(TileId id) const { return layout->tiles[id.value]; }
    const PathData& path(PathId id) const { return layout->paths[id.value]; }
    std::optional<TileId> TileOn(CellId cell) const;
    // A tile with road stands there, or a fixed walkable prop.
    bool IsWalkable(CellId cell) const;
    // Any tile stands there, road or grass: no other tile may enter.
    bool IsTaken(CellId cell) const;
    // The path whose car stands on the cell (the head of its path, or its start while it has
    // none).
    std::optional<PathId> CarOn(CellId cell) const;
    CellId CarCell(PathId path) const;
    std::int32_t cellCount() const;  // walkable cells, for the score

    std::size_t tileCount() const { return tiles.size(); }
    std::size_t pathCount() const { return paths.size(); }
};

// Two states of one layout (copies of one built state) are the same board when everything
// but the move count matches: a search keys its visited states by that.
bool SameBoard(const BoardState& a, const BoardState& b);
std::size_t BoardHash(const BoardState& state);

struct BoardStateHash {
    std::size_t operator()(const BoardState& state) const { return BoardHash(state); }
};
struct BoardStateSame {
    bool operator()(const BoardState& a, const BoardState& b) const { return SameBoard(a, b); }
};
