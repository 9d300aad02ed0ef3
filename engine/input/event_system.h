#pragma once
// Turns the frame's pointer events into handler calls on the objects under the pointers: press,
// release, click, enter, exit, drag begin, drag, drag end, drop and scroll. What is under a
// pointer is asked of the UI first (when a UI raycaster is set) and otherwise found by a ray from
// the main camera: the nearest collider that is not a trigger, on the camera's event mask.
//
// A press goes to the object hit (or its nearest ancestor with a handler); the release and the
// drag go to the objects that took the press and the drag, wherever the pointer is by then. Moves
// of one pointer within a frame count as one, and a pointer at rest still updates its drag, so a
// drag is updated exactly once per frame while it lasts (with a zero delta when the pointer
// rested), and a held object can go on following a pointer that stopped.

#include <functional>
#include <map>
#include <optional>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/pointer_event_data.h"

namespace engine {

class PhysicsWorld;

class EventSystem final : public Subsystem {
public:
    static constexpr double kMultiClickSeconds = 0.3;

    // Makes sure the input and the physics world come before it in the frame.
    explicit EventSystem(Engine& engine);
    // The engine's event system, added on first use.
    static EventSystem& Of(Engine& engine);

    float dragThreshold = 10;  // pixels a pressed pointer moves before a drag begins

    // The UI's answer for a screen point: none when no widget takes the pointer there; otherwise
    // the widget hit (an empty object for a widget that only blocks), and the world gets nothing.
    using UiRaycaster = std::function<std::optional<RaycastResult>(Vec2 screenPosition)>;
    void SetUiRaycaster(UiRaycaster raycaster) { m_uiRaycaster = std::move(raycaster); }

    // What a pointer at this screen point is over now.
    RaycastResult RaycastAt(Vec2 screenPosition);

    static int PointerIdOf(int touchId, PointerButton button);

    void ProcessInput() override;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        Ref<GameObject> clickTarget;  // the click handler found at the press
        Ref<GameObject> lastClickTarget;
        double lastPressTime = -1e9;
        bool draggedThisFrame = false;
    };

    PointerState& State(int pointerId);
    void FlushMoves(int touchId);
    void FlushAllMoves();
    void Move(PointerState& state, Vec2 position, bool hovers);
    void Press(PointerState& state, Vec2 position, PointerButton button);
    void Release(PointerState& state, Vec2 position);
    void Scroll(Vec2 delta);
    void Drag(PointerState& state);
    // The drag update of every dragging pointer that did not move this frame.
    void HoldDrags();
    void Hover(PointerState& state, GameObject* over);

    Engine& m_engine;
    Input& m_input;
    PhysicsWorld& m_physics;
    UiRaycaster m_uiRaycaster;
    std::map<int, PointerState> m_pointers;
    std::map<int, Vec2> m_pendingMoves;  // by touch id, the mouse as kMouse
};

}  // namespace engine
