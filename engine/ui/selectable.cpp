/*
 * Decides whether a widget takes input, and keeps the focus in the engine's UiSystem, where
 * selecting one widget replaces the last.
 */
#include "engine/ui/selectable.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsShown() && CanvasGroupsOf(gameObject()).interactable;
}

void Selectable::Select() {
    UiSystem::Of(engine()).selected.Reset(this);
}

bool Selectable::IsSelected() const {
    return UiSystem::Of(engine()).selected == this;
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    // A refused press leaves this false, which also keeps sliders and scroll bars from following
    // the drag.
    m_pressed = IsInteractable() && eventData.button == PointerButton::Primary;
}

}  // namespace engine
