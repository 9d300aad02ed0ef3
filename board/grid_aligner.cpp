/*
 * Moves and scales the decorative grid to fit what is drawn of the level. The position comes from
 * the occupancy rule's cell math, the scale from the drawn size and the reach of one tile. Start
 * stores the original scale before its own fit, and each fit multiplies that stored value, so
 * repeated fits do not add up.
 */
#include "board/grid_aligner.h"

#include "board/tile_navigator.h"
#include "engine/render/render_bounds.h"
#include "paths/puzzle_evaluator.h"

void GridAligner::Start() {
    if (!grid) return;
    if (PuzzleGameHandler* round = EnsureHandler(*this))
        round->onGameBeforeStart().Add(this, [this] { AlignGrid(); });
    origScale = grid->transform().localScale;
    AlignGrid();
}

void GridAligner::AlignGrid() {
    if (!grid || !sceneRoot || !handler || !handler->puzzleEvaluator()) return;
    std::optional<engine::Bounds> drawn = engine::RenderBounds(*sceneRoot, true);
    if (!drawn) return;
    const PuzzleEvaluator& board = *handler->puzzleEvaluator();
    std::int32_t id = 0;
    if (!board.WorldToGridPosition(drawn->center, id)) return;
    engine::Vec3 cell = board.GridToWorldPosition(id);
    engine::Transform& gridTransform = grid->transform();
    gridTransform.SetPosition({cell.x, gridTransform.position().y, cell.z});

    // Cover the level plus the reach of its tiles and one cell more on every side.
    const TileNavigator* tile = sceneRoot->GetComponentInChildren<TileNavigator>();
    // Without a tile the grid has already moved but keeps its scale.
    if (!tile) return;
    float s = board.cellSize();
    // With cell size 1 and maxMove 3 the margin is 8; a drawn width of 10 on 19 columns then gives
    // 18/19 of the original x scale.
    float margin = s * static_cast<float>(2 * tile->maxMove + 2);
    GridDimensions size = board.GridSize();
    gridTransform.localScale = {(margin + drawn->size.x) / (s * size.x) * origScale.x, origScale.y,
                                (margin + drawn->size.z) / (s * size.y) * origScale.z};
}

void GridAligner::RemapReferences(const engine::CloneMap& map) {
    map.Remap(handler);
    map.Remap(sceneRoot);
    map.Remap(grid);
}
