#pragma once
// Scene values of the road layers: the template variants of each road shape.

#include <vector>

#include "board/layer_types.h"
#include "engine/template.h"

struct RoadTile {
    RoadType type = RoadType::I;
    std::vector<engine::Template> templates;
};

// One overlay template per shape, for the movable-tile road layer.
struct PathTile {
    RoadType type = RoadType::I;
    engine::Template tileTemplate;
};
