/*
 * Rebuilds a car's set of outstanding checkpoints from its current progress, turning cell ids into
 * the world positions that subGoals holds.
 */
#include "paths/required_goal_evaluator.h"

#include "board/grid_geometry.h"

void RequiredGoalEvaluator::OnProgress(CarNavigator* car) {
    const PathState* progress = Progress(car);
    if (!progress) return;
    PositionSet& left = subGoals[car];
    left.clear();
    const std::vector<CellId>& required = Goals(car)->required;
    // The passed flags share their index with required.
    for (std::size_t i = 0; i < required.size(); ++i)
        if (!progress->passed[i])
            left.insert(GridGeometry::GridToWorldPosition(required[i].value,
                                                          GridGeometry::BorderedGridSize()));
}
