/*
 * Turns a primary-button click into a press, which raises onClick only while the button is
 * interactable; other pointer buttons do nothing.
 */
#include "engine/ui/button.h"

#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

Text* Button::label() const {
    return GetComponentInChildren<Text>();
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button == PointerButton::Primary) Press();
}

}  // namespace engine
