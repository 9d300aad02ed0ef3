#pragma once
// Enumerations and the grid size record of level documents. Documents store enumerations as
// their integer values; a value without a member is kept as read and treated as the default
// by whoever acts on it.

#include <cstdint>
#include <string>

#include "board/model/rule_types.h"

enum class LevelType : std::int32_t { Full = 0, Extra = 1, User = 2, Random = 3 };

// Names for tools and messages; a value without a member gives its number.
std::string EnumName(GoalType value);
std::string EnumName(FinishType value);
std::string EnumName(ColorType value);
std::string EnumName(TileMovement value);
std::string EnumName(MirrorMovement value);
std::string EnumName(LevelType value);
