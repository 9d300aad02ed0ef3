/*
 * Turns level enumerations into text for tools and messages: each EnumName overload hands its own
 * list of names to one shared lookup.
 */
#include "board/level_types.h"

#include <array>
#include <string_view>

namespace {

// Names are found by position, so each list must follow the integer values of its enum from 0
// without a gap. For LevelType, 2 gives "User", while 4 and -1 lie outside the four names and come
// back as "4" and "-1".
template <class Enum, std::size_t N>
std::string NameOf(Enum value, const std::array<std::string_view, N>& names) {
    auto index = static_cast<std::int32_t>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < N) return std::string(names[index]);
    return std::to_string(index);
}

}  // namespace

std::string EnumName(GoalType value) {
    return NameOf(value, std::array<std::string_view, 3>{"Goal", "RequiredGoal", "OrderedGoal"});
}
std::string EnumName(FinishType value) {
    return NameOf(value, std::array<std::string_view, 2>{"Exclusive", "Universal"});
}
std::string EnumName(ColorType value) {
    return NameOf(value, std::array<std::string_view, 3>{"Exclusive", "Additive", "NoColor"});
}
std::string EnumName(TileMovement value) {
    return NameOf(value, std::array<std::string_view, 4>{"None", "X", "Z", "XZ"});
}
std::string EnumName(MirrorMovement value) {
    return NameOf(value, std::array<std::string_view, 5>{"None", "X", "Z", "XZ", "F"});
}
std::string EnumName(LevelType value) {
    return NameOf(value, std::array<std::string_view, 4>{"Full", "Extra", "User", "Random"});
}
