#pragma once
// Keyboard keys, by the names the input map, the replay tool and the backend use.

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Space, Enter, Escape, Tab, Backspace, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count  // not a key
};
// clang-format on

constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A", "7", "Left", "Enter", "F5", "LeftShift", ...
std::string_view KeyName(Key key);
// Any case; none for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
