#pragma once
// The board's units that every game layer shares, the models included: the size of a cell and
// the shapes a road tile can take.

#include <cstdint>

// Edge length of one board cell, in world units.
inline constexpr float kCellSize = 12.0f;

// Straight, corner, three-way, crossing, dead end.
enum class RoadType : std::int32_t { I = 0, L = 1, T = 2, X = 3, End = 4 };
