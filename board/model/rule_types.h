#pragma once
// The kinds of rule a level chooses, as level documents store them (integer values), and the
// size record of a grid. The puzzle model and every layer above it share them.

#include <cstdint>

enum class GoalType : std::int32_t { Goal = 0, RequiredGoal = 1, OrderedGoal = 2 };
enum class FinishType : std::int32_t { Exclusive = 0, Universal = 1 };
enum class ColorType : std::int32_t { Exclusive = 0, Additive = 1, NoColor = 2 };
enum class TileMovement : std::int32_t { None = 0, X = 1, Z = 2, XZ = 3 };
// For a mirrored partner X, Z and XZ negate the step along x, z or both; None and F copy it.
enum class MirrorMovement : std::int32_t { None = 0, X = 1, Z = 2, XZ = 3, F = 4 };

// Columns (x, along world x) and rows (y, along world z) of a grid.
struct GridDimensions {
    std::int32_t x;
    std::int32_t y;

    constexpr GridDimensions(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const GridDimensions&) const = default;
};
