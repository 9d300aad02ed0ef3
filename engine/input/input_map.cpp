/*
 * Supplies the default key bindings and finds buttons and axes by exact, case-sensitive name, the
 * first match winning.
 */
#include "engine/input/input_map.h"

#include <stdexcept>

namespace engine {

InputMap InputMap::Default() {
    InputMap map;
    map.axes = {
        {"Horizontal", {Key::LeftArrow, Key::A}, {Key::RightArrow, Key::D}},
        {"Vertical", {Key::DownArrow, Key::S}, {Key::UpArrow, Key::W}},
    };
    map.buttons = {
        {"Swap Car", {Key::Tab}}, {"Submit", {Key::Enter}}, {"Cancel", {Key::Escape}},
        {"Jump", {Key::Space}},   {"Pause", {Key::X}},      {"Rewind", {Key::Z}},
        {"Forward", {Key::C}},
    };
    return map;
}

// The result points into axes, so changing that vector can leave it dangling; an unknown name
// gives null.
const AxisBinding* InputMap::FindAxis(std::string_view name) const {
    for (const AxisBinding& axis : axes)
        if (axis.name == name) return &axis;
    return nullptr;
}

std::vector<Key> InputMap::ButtonKeys(std::string_view name) const {
    // Buttons are searched first, so a button hides an axis of the same name.
    for (const ButtonBinding& button : buttons)
        if (button.name == name) return button.keys;
    if (const AxisBinding* axis = FindAxis(name)) {
        // "Horizontal" gives LeftArrow, A, RightArrow and D.
        std::vector<Key> keys = axis->negative;
        keys.insert(keys.end(), axis->positive.begin(), axis->positive.end());
        return keys;
    }
    throw std::invalid_argument("no input button named \"" + std::string(name) + "\"");
}

}  // namespace engine
