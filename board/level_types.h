#pragma once
// Enumerations and the grid size record of level documents. Documents store enumerations as
// their integer values; a value without a member is kept as read and treated as the default
// by whoever acts on it.

#include <cstdint>
#include <string>

enum class GoalType : std::int32_t { Goal = 0, RequiredGoal = 1, OrderedGoal = 2 };
enum class FinishType : std::int32_t { Exclusive = 0, Universal = 1 };
enum class ColorType : std::int32_t { Exclusive = 0, Additive = 1, NoColor = 2 };
enum class TileMovement : std::int32_t { None = 0, X = 1, Z = 2, XZ = 3 };
// For a mirrored partner X, Z and XZ negate the step along x, z or both; None and F copy it.
enum class MirrorMovement : std::int32_t { None = 0, X = 1, Z = 2, XZ = 3, F = 4 };
enum class LevelType : std::int32_t { Full = 0, Extra = 1, User = 2, Random = 3 };

// Columns (x, along world x) and rows (y, along world z) of a grid.
struct GridDimensions {
    std::int32_t x;
    std::int32_t y;

    constexpr GridDimensions(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const GridDimensions&) const = default;
};

// Names for tools and messages; a value without a member gives its number.
std::string EnumName(GoalType value);
std::string EnumName(FinishType value);
std::string EnumName(ColorType value);
std::string EnumName(TileMovement value);
std::string EnumName(MirrorMovement value);
std::string EnumName(LevelType value);
