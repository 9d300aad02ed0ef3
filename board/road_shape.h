#pragma once
// Which road tile fits a cell, from the road cells beside it. The templates are modelled for
// this: unrotated, I runs along z, End opens toward -z, L joins +x and +z, T joins +x, +z and
// -z. Rotations are degrees about +y (positive turns +z toward +x).

#include "board/layer_types.h"

struct RoadNeighbours {
    bool left = false, right = false, top = false, bottom = false;
};

struct RoadShape {
    RoadType type = RoadType::I;
    float rotation = 0;

    bool operator==(const RoadShape&) const = default;
};

RoadShape ChooseRoadShape(RoadNeighbours road);
