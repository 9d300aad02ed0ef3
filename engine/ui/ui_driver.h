#pragma once
// Works the UI as a player would, for tests and tools. Each call goes through the same widget
// action the window's input uses, so it raises the same events and is refused where a player
// would be refused (a widget that is not interactable). Each tells whether it was taken;
// naming an object without the widget is a mistake in the caller and throws.

#include <string_view>

#include "engine/math.h"

namespace engine {

class Engine;
class GameObject;

namespace ui_driver {

// Presses the button or toggle on the object.
bool Click(GameObject& widget);
// Presses whatever widget a press at the screen point reaches.
bool ClickAt(Engine& engine, Vec2 screenPoint);
// Presses the toggle if it is not already in that state.
bool SetToggle(GameObject& toggle, bool on);
bool ChooseOption(GameObject& dropdown, int index);
bool DragSlider(GameObject& slider, float value);
bool DragScrollbar(GameObject& scrollbar, float value);
// Focuses the field, clears it, types the text character by character (one change event
// each, as typing does) and leaves it (the end-of-edit event).
bool TypeText(GameObject& inputField, std::string_view text);

}  // namespace ui_driver
}  // namespace engine
