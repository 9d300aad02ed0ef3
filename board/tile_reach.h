#pragma once
// Where the movable tiles can go: every playable cell a tile reaches from its origin, by its
// axes and radius. What the board's decoration keeps clear and what the camera keeps in view.

#include <cstdint>
#include <set>
#include <vector>

class TileNavigator;

std::set<std::int32_t> ReachableCells(const std::vector<TileNavigator*>& tiles);
