#pragma once
// What a backend (or a test) feeds into the input system: plain records, nothing of SDL.
// Screen positions are pixels from the bottom-left corner of the screen, y up.

#include <string>
#include <variant>

#include "engine/input/key.h"
#include "engine/math.h"

namespace engine {

enum class PointerButton { Primary, Secondary, Middle };

constexpr int kMouse = -1;  // the touch id of mouse events; touches have ids from 0

struct PointerDown {
    Vec2 position;
    PointerButton button = PointerButton::Primary;
    int touchId = kMouse;
};
struct PointerUp {
    Vec2 position;
    PointerButton button = PointerButton::Primary;
    int touchId = kMouse;
};
struct PointerMove {
    Vec2 position;
    int touchId = kMouse;
};
// Wheel notches at the mouse position; y > 0 rolls away from the user.
struct WheelScroll {
    Vec2 delta;
};
struct KeyDown {
    Key key;
};
struct KeyUp {
    Key key;
};
struct TextInput {
    std::string text;  // UTF-8
};

using InputEvent =
    std::variant<PointerDown, PointerUp, PointerMove, WheelScroll, KeyDown, KeyUp, TextInput>;

}  // namespace engine
