#pragma once
// What pointer handlers are told: where the pointer is and was pressed, what its rays hit, and
// which objects took the press and the drag.

#include "engine/game_object.h"
#include "engine/input/input_event.h"
#include "engine/math.h"

namespace engine {

// The first thing under a screen point: a UI widget, or else a collider seen by the main camera.
struct RaycastResult {
    Ref<GameObject> gameObject;  // empty when nothing was hit
    Vec3 worldPosition;          // zero when nothing was hit
    Vec3 worldNormal;
    float distance = 0;
    Vec2 screenPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    int pointerId = -1;  // the touch id; -1, -2, -3 for the mouse's buttons
    PointerButton button = PointerButton::Primary;
    Vec2 position;  // now, in screen pixels
    Vec2 delta;     // since the last event of this pointer
    Vec2 pressPosition;
    Vec2 scrollDelta;    // wheel notches, for scroll events
    int clickCount = 0;  // presses in a row on the same object, each within 0.3 s
    bool dragging = false;
    bool eligibleForClick = false;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;  // the object the pointer is over
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
