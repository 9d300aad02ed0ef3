/*
 * Fills drop-downs with one text per color, in the order of the list, so an option's index is also
 * the color's index. The path variant refills on each change its editor announces, while the lock
 * variant reads its layer once at start. Both end in UpdateDropdown, which names the colors
 * through ColorName.
 */
#include "paths/color_dropdown.h"

#include <cmath>

#include "paths/color_list.h"
#include "paths/start_finish_editor.h"

namespace {

struct NamedColor {
    engine::Rgba color;
    const char* name;
};

// The yellow of the engine's color constants reads as yellow too.
constexpr NamedColor kEngineYellow{{1, 0.92156863f, 0.015686275f, 1}, "Yellow"};

// Rounds to a whole number, so 0.4 reads as 0 and 0.5 as 1.
std::string Channel(float value) {
    return std::to_string(std::lround(value));
}

}  // namespace

std::string ColorDropdown::ColorName(engine::Rgba color) const {
    // Built on each call because `realYellow` is a field that can differ per object; both yellows
    // share one name.
    const NamedColor names[] = {{{1, 0, 0, 1}, "Red"},  {{0, 1, 0, 1}, "Green"},
                                {{0, 0, 1, 1}, "Blue"}, kEngineYellow,
                                {realYellow, "Yellow"}, {{1, 0, 1, 1}, "Magenta"},
                                {{0, 1, 1, 1}, "Cyan"}, {engine::Rgba::White(), "Universal"}};
    for (const NamedColor& named : names)
        if (named.color == color) return named.name;
    return "RGBA(" + Channel(color.r) + ", " + Channel(color.g) + ", " + Channel(color.b) + ", " +
           Channel(color.a) + ")";
}

void ColorDropdown::UpdateDropdown(const std::vector<engine::Rgba>& colors) {
    engine::Dropdown* target = Target();
    if (!target) return;
    std::vector<std::string> options;
    for (engine::Rgba color : colors) options.push_back(ColorName(color));
    target->ClearOptions();
    target->AddOptions(options);
    target->SetValue(0);
}

engine::Dropdown* ColorDropdown::Target() {
    // Looked up on first use and then kept; if there is none, UpdateDropdown does nothing.
    if (!dropdown) dropdown = GetComponent<engine::Dropdown>();
    return dropdown.Get();
}

void PathColorDropdown::RemapReferences(const engine::CloneMap& map) {
    ColorDropdown::RemapReferences(map);
    map.Remap(pathEditor);
}

void PathColorDropdown::Start() {
    if (!pathEditor) return;
    pathEditor->onColorsChanged.Add(this, [this] {
        if (pathEditor) UpdateDropdown(pathEditor->pathColors);
    });
    UpdateDropdown(pathEditor->pathColors);
}

void LockColorDropdown::RemapReferences(const engine::CloneMap& map) {
    ColorDropdown::RemapReferences(map);
    map.Remap(pathEditor);
}

void LockColorDropdown::Start() {
    // The cast gives null for an empty reference or a layer that is no ColorList, and the options
    // then stay unchanged.
    if (const auto* layer = dynamic_cast<const ColorList*>(pathEditor.Get()))
        UpdateDropdown(layer->colors());
}
