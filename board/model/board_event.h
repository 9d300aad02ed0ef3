#pragma once
// What applying a move caused, in the order it happened. The scene's components play their
// feedback from these; the replay prints them.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "board/model/board_ids.h"

struct TileMoved {
    TileId tile;
    CellId from, to;
    bool operator==(const TileMoved&) const = default;
};
// A tile could not enter a playable neighbour cell.
struct MoveDeclined {
    TileId tile;
    CellId from, to;
    bool operator==(const MoveDeclined&) const = default;
};
struct PathAdded {
    PathId path;
    CellId from, to;
    bool operator==(const PathAdded&) const = default;
};
// The path gave `from` back; its head is now on `to`.
struct PathRemoved {
    PathId path;
    CellId from, to;
    bool operator==(const PathRemoved&) const = default;
};
struct PathDeclined {
    PathId path;
    CellId from, to;
    bool operator==(const PathDeclined&) const = default;
};
// The path's car starts again on `cell`.
struct NewStartPosition {
    PathId path;
    CellId cell;
    bool operator==(const NewStartPosition&) const = default;
};
// A path whose prerequisite reached its goal accepts moves from now on.
struct PathActivated {
    PathId path;
    bool operator==(const PathActivated&) const = default;
};
// No path: a universal block.
struct GoalAdded {
    std::optional<PathId> path;
    bool operator==(const GoalAdded&) const = default;
};
struct GoalReached {
    std::optional<PathId> path;
    bool operator==(const GoalReached&) const = default;
};
struct GoalLost {
    std::optional<PathId> path;
    bool operator==(const GoalLost&) const = default;
};
// A rule message for the player. A delayed one shows only when no path step follows within
// the rule's delay; every path step cancels those still waiting.
struct GoalMessage {
    std::string text;
    bool delayed = false;
    bool operator==(const GoalMessage&) const = default;
};
// The ordered rule points at the checkpoint it expects next.
struct CheckpointFlash {
    CellId cell;
    bool operator==(const CheckpointFlash&) const = default;
};

using BoardEvent =
    std::variant<TileMoved, MoveDeclined, PathAdded, PathRemoved, PathDeclined, NewStartPosition,
                 PathActivated, GoalAdded, GoalReached, GoalLost, GoalMessage, CheckpointFlash>;
using BoardEvents = std::vector<BoardEvent>;
