#pragma once
// Scatters props beside the roads of the loaded level, at most one per road cell. Generated
// props are not recorded in the prop layer and so never saved.

#include <cstdint>
#include <vector>

#include "board/level_types.h"
#include "engine/engine.h"
#include "engine/random.h"

class PropEditor;
class RoadEditor;

// The cells to put props on, in placing order: for each road cell (in shuffled order) the first
// of its shuffled neighbours that is not road, until `multiplier` x road cells props are
// placed. A cell may come twice when two road cells pick it; the later prop replaces the
// earlier one and still counts.
std::vector<std::int32_t> ChoosePropCells(const std::vector<std::int32_t>& roadCells,
                                          float multiplier, GridDimensions grid,
                                          engine::Random& rng);

class PropGenerator : public engine::Component {
public:
    engine::Ref<RoadEditor> roadEditor;
    engine::Ref<PropEditor> propEditor;
    bool autoGenerate = true;
    float propCountMultiplier = 0.5f;

    void GenerateProps();

protected:
    void Start() override;

    engine::Random rng;
};
