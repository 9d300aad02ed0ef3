#pragma once
// Base of the widgets a player works: buttons, toggles, drop-downs, sliders, text inputs and
// scroll bars. A widget answers input only while it is interactable and shown. Pointer events
// reach widgets through the engine's event system, which asks the UI first what lies under a
// pointer; the widget keeps whether the pointer is over it and holds it pressed, for its look.

#include "engine/input/pointer_handlers.h"
#include "engine/ui/ui_component.h"

namespace engine {

class Selectable : public UiComponent,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;

    // Interactable, shown, and not in a group that turned input off.
    bool IsInteractable() const;
    // Takes the input focus (as a remembered tab does when a menu opens).
    void Select();
    bool IsSelected() const;
    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }

    void OnPointerEnter(const PointerEventData&) override { m_hovered = true; }
    void OnPointerExit(const PointerEventData&) override { m_hovered = false; }
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData&) override { m_pressed = false; }

protected:
    void OnEnable() override { m_hovered = m_pressed = false; }
    void OnDisable() override { m_hovered = m_pressed = false; }

private:
    bool m_hovered = false;
    bool m_pressed = false;
};

}  // namespace engine
