/*
 * Translates keys to names and back through one table indexed by the enum's value. KeyName indexes
 * it directly and KeyFromName scans it ignoring case, so both directions share the same spelling.
 */
#include "engine/input/key.h"

#include <array>
#include <string>

namespace engine {

namespace {

const std::array<std::string, kKeyCount>& Names() {
    // Built once, on first use, and kept until the program ends, so the views KeyName returns stay
    // valid.
    static const std::array<std::string, kKeyCount> names = [] {
        std::array<std::string, kKeyCount> n;
        // The loops rely on letters, digits and function keys being consecutive in the enum;
        // reordering them would shift the names.
        for (int i = 0; i < 26; ++i)
            n[static_cast<int>(Key::A) + i] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i)
            n[static_cast<int>(Key::Digit0) + i] = std::string(1, char('0' + i));
        for (int i = 0; i < 12; ++i) n[static_cast<int>(Key::F1) + i] = "F" + std::to_string(i + 1);
        const std::pair<Key, const char*> named[] = {
            {Key::LeftArrow, "Left"},
            {Key::RightArrow, "Right"},
            {Key::UpArrow, "Up"},
            {Key::DownArrow, "Down"},
            {Key::Space, "Space"},
            {Key::Enter, "Enter"},
            {Key::Escape, "Escape"},
            {Key::Tab, "Tab"},
            {Key::Backspace, "Backspace"},
            {Key::Delete, "Delete"},
            {Key::LeftShift, "LeftShift"},
            {Key::RightShift, "RightShift"},
            {Key::LeftControl, "LeftControl"},
            {Key::RightControl, "RightControl"},
            {Key::LeftAlt, "LeftAlt"},
            {Key::RightAlt, "RightAlt"},
        };
        // A key added to the enum needs a name above, or its entry stays empty.
        for (auto [key, name] : named) n[static_cast<int>(key)] = name;
        return n;
    }();
    return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, whatever the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    int index = static_cast<int>(key);
    // Key::Count and values outside the enum give an empty view.
    return index >= 0 && index < kKeyCount ? std::string_view(Names()[index]) : std::string_view();
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (SameIgnoringCase(Names()[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine
