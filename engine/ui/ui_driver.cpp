/*
 * Plays the user's part on widgets found by object or by screen point. Calls by object look the
 * component up through Widget, which throws if it is missing, then hand over to the widget's own
 * action. ClickAt asks WidgetAt for the target instead, so there a miss is a plain false.
 */
#include "engine/ui/ui_driver.h"

#include <stdexcept>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_query.h"

namespace engine::ui_driver {

namespace {

template <class T>
T& Widget(GameObject& object, const char* kind) {
    if (T* t = object.GetComponent<T>()) return *t;
    throw std::invalid_argument(std::string("no ") + kind + " on " + object.name);
}

bool Press(Selectable& widget) {
    if (auto* button = dynamic_cast<Button*>(&widget)) return button->Press();
    if (auto* toggle = dynamic_cast<Toggle*>(&widget)) return toggle->Press();
    // Other widgets, such as a slider, take no plain press.
    return false;
}

}  // namespace

bool Click(GameObject& widget) {
    if (auto* button = widget.GetComponent<Button>()) return button->Press();
    return Widget<Toggle>(widget, "button or toggle").Press();
}

bool ClickAt(Engine& engine, Vec2 screenPoint) {
    Selectable* widget = WidgetAt(engine, screenPoint);
    return widget && Press(*widget);
}

bool SetToggle(GameObject& toggle, bool on) {
    Toggle& t = Widget<Toggle>(toggle, "toggle");
    // A toggle already in the wanted state counts as taken, with no press and no event.
    return t.isOn() == on || t.Press();
}

bool ChooseOption(GameObject& dropdown, int index) {
    return Widget<Dropdown>(dropdown, "drop-down").Choose(index);
}

bool DragSlider(GameObject& slider, float value) {
    Slider& s = Widget<Slider>(slider, "slider");
    float span = s.maxValue - s.minValue;
    // DragTo wants a fraction of the track: 15 on a range of 10 to 20 becomes 0.5. An empty range
    // would divide by zero, so it gives 0.
    return s.DragTo(span == 0 ? 0 : (value - s.minValue) / span);
}

bool DragScrollbar(GameObject& scrollbar, float value) {
    return Widget<Scrollbar>(scrollbar, "scroll bar").DragTo(value);
}

bool TypeText(GameObject& inputField, std::string_view text) {
    InputField& field = Widget<InputField>(inputField, "input field");
    // Refused before the focus moves or the old text is cleared.
    if (!field.IsInteractable()) return false;
    field.Select();
    field.SetText("");
    // UTF-8 continuation bytes have the top bits 10. For "é" (C3 A9) the one-byte prefix is
    // skipped because A9 follows, and the two-byte prefix is set.
    std::string accepted = field.Accepted(text);
    // Prefixes that end on a character boundary: what the field shows after each keystroke.
    for (std::size_t end = 1; end <= accepted.size(); ++end)
        if (end == accepted.size() || (static_cast<unsigned char>(accepted[end]) & 0xC0) != 0x80)
            field.SetText(std::string_view(accepted).substr(0, end));
    field.EndEdit();
    return true;
}

}  // namespace engine::ui_driver
