#pragma once
// The road tiles of the board scenes, for the road layer's `tileTemplates`. A tile's root spans
// 2 units across in its own space and is scaled up to the 12-unit cell, the size the layers'
// side walls and decorations are made for.

#include <vector>

#include "board/road_tile.h"

engine::Template RoadTileTemplate(RoadType type, int variant);
// Every shape with its variants.
std::vector<RoadTile> RoadTileTemplates();
