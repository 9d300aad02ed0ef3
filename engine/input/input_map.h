#pragma once
// Named buttons and axes over keys. An axis is also a button: held while any of its keys is.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"

namespace engine {

struct AxisBinding {
    std::string name;
    std::vector<Key> negative;
    std::vector<Key> positive;
    float sensitivity = 3;  // units per second toward a held direction
    float gravity = 3;      // units per second back to rest
    float dead = 0.001f;    // smaller values read as 0
    bool snap = true;       // reversing jumps to 0 first
};

struct ButtonBinding {
    std::string name;
    std::vector<Key> keys;
};

struct InputMap {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    // "Horizontal" (A/D, arrows), "Vertical" (S/W, arrows), "Swap Car" (Tab), "Submit" (Enter),
    // "Cancel" (Escape), "Jump" (Space), and the time game's "Pause" (X), "Rewind" (Z),
    // "Forward" (C).
    static InputMap Default();

    const AxisBinding* FindAxis(std::string_view name) const;
    // The keys of a button or of an axis; throws std::invalid_argument for an unknown name.
    std::vector<Key> ButtonKeys(std::string_view name) const;
};

}  // namespace engine
