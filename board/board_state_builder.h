#pragma once
// Makes the puzzle model's state of a level document, as the game scene lays the level out:
// roads and grass tiles, the stored shuffle (start cells, deleted tiles, locks, move types and
// reach), props, paths with their goals, universal blocks, prerequisite pairs of paths and
// mirror pairs of tiles. Tools and searches use it without a scene. The state is the one
// before the round starts: StartRound (board/model/apply.h) begins it.

#include <span>

#include "board/model/board_state.h"
#include "board/puzzle_level.h"
#include "engine/math.h"

struct BoardStateOptions {
    bool carCollisionAllowed = false;
};

// `pathColors` is the path palette the document's color indices count in (PathPaletteColors).
// Throws LevelDocumentError for a document the game's layers refuse.
BoardState BoardStateFromLevel(const PuzzleLevel& level, std::span<const engine::Rgba> pathColors,
                               const BoardStateOptions& options = {});
