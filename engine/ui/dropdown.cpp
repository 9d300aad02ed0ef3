/*
 * Keeps the chosen index and the open state of a drop-down, and computes the rows of its list from
 * its own screen rect. A click opens a closed list; on an open one it is matched against the rows,
 * and a hit goes through Choose to SetValue, which raises onValueChanged.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace engine {

int Dropdown::Clamped(int index) const {
    // The inner max keeps the upper bound at 0 without options, since std::clamp needs its bounds
    // in order.
    return std::clamp(index, 0, std::max(0, static_cast<int>(options.size()) - 1));
}

void Dropdown::SetValue(int index) {
    int clamped = Clamped(index);
    if (clamped == m_value) return;
    m_value = clamped;
    onValueChanged.Raise(m_value);
}

void Dropdown::ClearOptions() {
    options.clear();
    m_value = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
}

std::string Dropdown::captionText() const {
    // The options are public and can shrink without m_value following, so the index is checked
    // here.
    bool valid = m_value >= 0 && m_value < static_cast<int>(options.size());
    return valid ? options[static_cast<std::size_t>(m_value)] : std::string();
}

bool Dropdown::Show() {
    m_expanded = IsInteractable();
    return m_expanded;
}

Rect Dropdown::OptionRect(int index) const {
    Rect own = ScreenRect();
    Rect screen = FullScreenRect(engine());
    float listHeight = own.height * static_cast<float>(options.size());
    bool fitsBelow = own.y - listHeight >= screen.y;
    bool fitsAbove = own.max().y + listHeight <= screen.max().y;
    // The list goes above only when it fits there and not below. With own.y 100, height 30 and
    // four rows, 100 - 120 is under the screen, so top is 130 + 120 = 250 and row 0 starts at 220.
    float top = fitsBelow || !fitsAbove ? own.y : own.max().y + listHeight;
    return {own.x, top - own.height * static_cast<float>(index + 1), own.width, own.height};
}

int Dropdown::OptionAt(Vec2 screenPoint) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (OptionRect(i).Contains(screenPoint)) return i;
    return -1;
}

void Dropdown::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Primary) return;
    if (!IsExpanded()) {
        Show();
        return;
    }
    int row = OptionAt(eventData.position);
    if (row < 0 || !Choose(row)) Hide();
}

bool Dropdown::Choose(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(options.size())) return false;
    // Closing comes before the event, so a handler that opens the list again is not undone.
    Hide();
    SetValue(index);
    return true;
}

}  // namespace engine
