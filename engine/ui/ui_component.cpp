/*
 * Answers where a UI object is and whether it shows, by looking up through its parents for a
 * canvas.
 */
#include "engine/ui/ui_component.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* UiComponent::canvas() const {
    return GetComponentInParent<Canvas>();
}

Rect UiComponent::ScreenRect() const {
    return ScreenRectOf(gameObject());
}

bool UiComponent::IsShown() const {
    const Canvas* c = canvas();
    // An object under no canvas is never shown.
    return isActiveAndEnabled() && c && c->isActiveAndEnabled();
}

}  // namespace engine
