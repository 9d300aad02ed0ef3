#include "engine/ui/selectable.h"

#include "engine/ui/ui_system.h"

namespace engine {

void Selectable::Select() { UiSystem::Of(engine()).selected.Reset(this); }

bool Selectable::IsSelected() const { return UiSystem::Of(engine()).selected == this; }

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    m_pressed = IsInteractable() && eventData.button == PointerButton::Primary;
}

}  // namespace engine
