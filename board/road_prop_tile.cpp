/*
 * Registers the prop's object as a static tile with the PuzzleEvaluator when the handler raises
 * its before-start event.
 */
#include "board/road_prop_tile.h"

#include "paths/puzzle_evaluator.h"

void RoadPropTile::Start() {
    if (PuzzleGameHandler* h = EnsureHandler(*this))
        h->onGameBeforeStart().Add(this, [this] { AddLevelTile(); });
}

void RoadPropTile::AddLevelTile() {
    if (!handler) return;
    if (PuzzleEvaluator* rule = handler->puzzleEvaluator()) rule->RegisterStaticTile(gameObject());
}
