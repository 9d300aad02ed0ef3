/*
 * Scatters props on cells bordering the roads. ChoosePropCells visits the road cells in random
 * order and picks a free neighbour for each until its budget is spent; GenerateProps passes the
 * picks to the prop editor.
 */
#include "board/prop_generator.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "board/grid_geometry.h"
#include "board/list_shuffle.h"
#include "board/prop_editor.h"
#include "board/road_editor.h"

std::vector<std::int32_t> ChoosePropCells(const std::vector<std::int32_t>& roadCells,
                                          float multiplier, GridDimensions grid,
                                          engine::Random& rng) {
    std::vector<std::int32_t> order = roadCells;
    ShuffleList(order, rng);
    const std::unordered_set<std::int32_t> road(roadCells.begin(), roadCells.end());

    std::vector<std::int32_t> chosen;
    // Rounds down: 7 road cells at 0.5 give 3.5 and so 3 props. A result below 1 places none.
    auto budget = static_cast<std::int64_t>(std::trunc(multiplier * roadCells.size()));
    for (std::int32_t cell : order) {
        if (budget < 1) break;
        auto around = GridGeometry::GetNeighbourIds(cell, grid);
        std::vector<std::int32_t> neighbours(around.begin(), around.end());
        ShuffleList(neighbours, rng);
        // Free means not a road. Two road cells may pick the same neighbour, and PlaceTile then
        // replaces the first prop.
        auto free = std::find_if(neighbours.begin(), neighbours.end(),
                                 [&](std::int32_t n) { return !road.contains(n); });
        // A road cell hemmed in by roads is skipped without using up budget.
        if (free == neighbours.end()) continue;
        chosen.push_back(*free);
        --budget;
    }
    return chosen;
}

void PropGenerator::Start() {
    if (autoGenerate) GenerateProps();
}

void PropGenerator::GenerateProps() {
    if (!roadEditor || !propEditor) return;
    for (std::int32_t cell :
         ChoosePropCells(roadEditor->usedTiles(), propCountMultiplier, propEditor->GridSize(), rng))
        propEditor->AddRandomProp(cell);
}
