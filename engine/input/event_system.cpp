/*
 * Turns the frame's raw input into pointer events on game objects: enter, exit, down, up, click,
 * drag, drop and scroll. ProcessInput takes the input in order but only stores moves, the latest
 * position for each touch, and flushes them before a press, release or scroll and again at the
 * end. Each finger and each mouse button has a PointerState that lasts across frames, and Press,
 * Move, Drag and Release carry it through a gesture. RaycastAt tells what lies under a pointer.
 */
#include "engine/input/event_system.h"

#include "engine/camera.h"
#include "engine/input/pointer_handlers.h"
#include "engine/overloaded.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Gives nullptr when either object is null or the two are in different trees; Hover then walks
// both chains up to their roots.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    for (GameObject* o = a; o; o = o->parent())
        if (IsSelfOrAncestor(o, b)) return o;
    return nullptr;
}

// The order must match the numbering of the enum, because State undoes PointerIdOf by index: id -1
// reads entry 0 and id -3 reads entry 2.
constexpr PointerButton kMouseButtons[] = {PointerButton::Primary, PointerButton::Secondary,
                                           PointerButton::Middle};

}  // namespace

EventSystem::EventSystem(Engine& engine)
    : m_engine(engine), m_input(Input::Of(engine)), m_physics(PhysicsWorld::Of(engine)) {}

EventSystem& EventSystem::Of(Engine& engine) {
    if (auto* events = engine.GetSubsystem<EventSystem>()) return *events;
    return engine.AddSubsystem<EventSystem>(engine);
}

// Touches keep their own id and mouse buttons get negative ones, so the two can share one map
// without meeting.
int EventSystem::PointerIdOf(int touchId, PointerButton button) {
    return touchId >= 0 ? touchId : -1 - static_cast<int>(button);
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
    auto [it, added] = m_pointers.try_emplace(pointerId);
    if (added) {
        it->second.data.pointerId = pointerId;
        if (pointerId < 0) it->second.data.button = kMouseButtons[-1 - pointerId];
    }
    return it->second;
}

RaycastResult EventSystem::RaycastAt(Vec2 screenPosition) {
    // A widget hit wins outright; the world behind it is not asked, however near it is.
    if (m_uiRaycaster)
        if (std::optional<RaycastResult> widget = m_uiRaycaster(screenPosition)) {
            widget->screenPosition = screenPosition;
            return *widget;
        }
    RaycastResult result;
    result.screenPosition = screenPosition;
    Camera* camera = Camera::main(m_engine);
    if (!camera) return result;
    RaycastHit hit;
    // The ray is as long as the distance between the clipping planes: near 1 and far 100 give 99.
    if (m_physics.Raycast(camera->ScreenPointToRay(screenPosition),
                          camera->farClipPlane - camera->nearClipPlane, camera->eventMask, hit,
                          QueryTriggers::Ignore)) {
        result.gameObject.Reset(hit.gameObject);
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.distance = hit.distance;
    }
    return result;
}

void EventSystem::ProcessInput() {
    for (const InputEvent& event : m_input.frameEvents()) {
        std::visit(Overloaded{
                       [&](const PointerMove& e) { m_pendingMoves[e.touchId] = e.position; },
                       [&](const PointerDown& e) {
                           FlushMoves(e.touchId);
                           Press(State(PointerIdOf(e.touchId, e.button)), e.position, e.button);
                       },
                       [&](const PointerUp& e) {
                           FlushMoves(e.touchId);
                           Release(State(PointerIdOf(e.touchId, e.button)), e.position);
                       },
                       [&](const WheelScroll& e) {
                           // Scroll has no position of its own and uses the pointer's last one, so
                           // the waiting mouse move must be applied first.
                           FlushMoves(kMouse);
                           Scroll(e.delta);
                       },
                       [](const auto&) {},  // keys and text are read from Input
                   },
                   event);
    }
    FlushAllMoves();
    // Must follow the last flush, which marks the pointers that were dragged by a real move.
    HoldDrags();
}

// Gives a drag that is held still one OnDrag a frame with a zero delta, then clears the mark for
// the next frame.
void EventSystem::HoldDrags() {
    for (auto& [id, state] : m_pointers) {
        PointerEventData& data = state.data;
        if (state.pressed && data.dragging && data.pointerDrag && !state.draggedThisFrame) {
            // The world under a resting pointer may have moved, the dragged object with it.
            data.delta = {};
            data.pointerCurrentRaycast = RaycastAt(data.position);
            ExecuteEvent(data.pointerDrag.Get(), &IDragHandler::OnDrag, data);
        }
        state.draggedThisFrame = false;
    }
}

void EventSystem::FlushMoves(int touchId) {
    auto pending = m_pendingMoves.find(touchId);
    if (pending == m_pendingMoves.end()) return;
    Vec2 position = pending->second;
    // Erased before any handling, so the loop in FlushAllMoves ends even when the move below is
    // ignored.
    m_pendingMoves.erase(pending);
    if (touchId >= 0) {
        auto it = m_pointers.find(touchId);
        // A finger's move counts only between its down and its up; others are dropped without
        // making a state.
        if (it != m_pointers.end() && it->second.pressed) Move(it->second, position, true);
        return;
    }
    // One mouse: the primary button's pointer tracks the hover, the others only their drags.
    Move(State(PointerIdOf(kMouse, PointerButton::Primary)), position, true);
    for (PointerButton button : {PointerButton::Secondary, PointerButton::Middle}) {
        PointerState& state = State(PointerIdOf(kMouse, button));
        if (state.pressed)
            Move(state, position, false);
        else
            state.data.position = position;
    }
}

void EventSystem::FlushAllMoves() {
    while (!m_pendingMoves.empty()) FlushMoves(m_pendingMoves.begin()->first);
}

void EventSystem::Move(PointerState& state, Vec2 position, bool hovers) {
    PointerEventData& data = state.data;
    // Measured from the last position handled, not the last raw move: from x = 8, moves to 10, 14
    // and 20 in one go give a single delta of 12.
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = RaycastAt(position);
    if (hovers) Hover(state, data.pointerCurrentRaycast.gameObject.Get());
    if (state.pressed) Drag(state);
}

void EventSystem::Press(PointerState& state, Vec2 position, PointerButton button) {
    PointerEventData& data = state.data;
    data.button = button;
    data.delta = {};
    data.position = data.pressPosition = position;
    data.scrollDelta = {};
    data.pointerCurrentRaycast = data.pointerPressRaycast = RaycastAt(position);
    data.dragging = false;
    data.eligibleForClick = true;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    bool hovers = data.pointerId >= 0 || button == PointerButton::Primary;
    // Runs before the press is sent, so a finger, which has no hover before it lands, enters the
    // object first and presses it second.
    if (hovers) Hover(state, hit);

    GameObject* clickTarget = FindEventHandler<IPointerClickHandler>(hit);
    GameObject* pressTarget = FindEventHandler<IPointerDownHandler>(hit);
    // An object that takes clicks but not presses still stands as the press target, so repeated
    // clicks on it are counted.
    if (!pressTarget) pressTarget = clickTarget;
    double now = m_engine.time.realtimeSinceStartup;
    bool again = pressTarget && state.lastClickTarget.Get() == pressTarget &&
                 now - state.lastPressTime < kMultiClickSeconds;
    // Quick presses on one object count 1, 2, 3. The gap is measured from press to press; a longer
    // one, another object or no target at all starts again at 1.
    data.clickCount = again ? data.clickCount + 1 : 1;
    state.lastClickTarget.Reset(pressTarget);
    state.lastPressTime = now;

    state.pressed = true;
    state.clickTarget.Reset(clickTarget);
    data.pointerPress.Reset(pressTarget);
    data.pointerDrag.Reset(FindEventHandler<IDragHandler>(hit));
    // Sent last, so the handler finds the press and drag targets already filled in.
    ExecuteEvent(pressTarget, &IPointerDownHandler::OnPointerDown, data);
}

void EventSystem::Drag(PointerState& state) {
    PointerEventData& data = state.data;
    if (!data.pointerDrag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        // Measured from the press point, so slow moves add up. With a threshold of 10, moves to 4
        // and 8 do nothing and one to 12 starts the drag, which sends OnBeginDrag and then OnDrag
        // for the same move.
        if ((data.position - data.pressPosition).Length() < dragThreshold) return;
        ExecuteEvent(data.pointerDrag.Get(), &IBeginDragHandler::OnBeginDrag, data);
        data.dragging = true;
        // A drag taken by another object than the press ends the press: no click follows.
        GameObject* press = data.pointerPress.Get();
        if (press && press != data.pointerDrag.Get()) {
            ExecuteEvent(press, &IPointerUpHandler::OnPointerUp, data);
            data.eligibleForClick = false;
            // Cleared because this object has had its OnPointerUp, and Release would send it
            // another.
            data.pointerPress.Reset();
        }
    }
    ExecuteEvent(data.pointerDrag.Get(), &IDragHandler::OnDrag, data);
    state.draggedThisFrame = true;
}

void EventSystem::Release(PointerState& state, Vec2 position) {
    if (!state.pressed) return;
    PointerEventData& data = state.data;
    bool hovers = data.pointerId >= 0 || data.button == PointerButton::Primary;
    // Brings the hover, the raycast and a running drag to the final position before the gesture is
    // closed.
    if (!(position == data.position)) Move(state, position, hovers);

    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvent(data.pointerPress.Get(), &IPointerUpHandler::OnPointerUp, data);
    GameObject* clickTarget = state.clickTarget.Get();
    // The objects under press and release may differ, as long as both lead to the same click
    // handler.
    if (data.eligibleForClick && clickTarget &&
        FindEventHandler<IPointerClickHandler>(over) == clickTarget)
        ExecuteEvent(clickTarget, &IPointerClickHandler::OnPointerClick, data);
    if (data.dragging) {
        // The drop comes before the end of the drag, while pointerDrag still names the dragged
        // object for the receiver.
        ExecuteHierarchy(over, &IDropHandler::OnDrop, data);
        ExecuteEvent(data.pointerDrag.Get(), &IEndDragHandler::OnEndDrag, data);
    }

    // Reset only after the events, whose handlers read these fields. The click count and last
    // press time stay, as the next press needs them.
    state.pressed = false;
    state.clickTarget.Reset();
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    data.eligibleForClick = false;
    if (data.pointerId >= 0) Hover(state, nullptr);  // a lifted finger is over nothing
}

void EventSystem::Scroll(Vec2 delta) {
    PointerEventData& data = State(PointerIdOf(kMouse, PointerButton::Primary)).data;
    data.scrollDelta = delta;
    data.pointerCurrentRaycast = RaycastAt(data.position);
    ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.Get(), &IScrollHandler::OnScroll, data);
    // The delta holds for this one event only; later events of the same pointer must not carry it.
    data.scrollDelta = {};
}

// With buttons A and B in one panel, going from A to B exits A and enters B, while the panel hears
// nothing. Leaving for empty space exits A, then the panel. Both walks start at the innermost
// object.
void EventSystem::Hover(PointerState& state, GameObject* over) {
    PointerEventData& data = state.data;
    GameObject* old = data.pointerEnter.Get();
    if (old == over) return;
    // Objects above both the old and the new one stay entered.
    GameObject* common = CommonAncestor(old, over);
    for (GameObject* o = old; o && o != common; o = o->parent())
        ExecuteEvent(o, &IPointerExitHandler::OnPointerExit, data);
    // Changed between the two walks, so exit handlers still see the old object in pointerEnter and
    // enter handlers see the new one.
    data.pointerEnter.Reset(over);
    for (GameObject* o = over; o && o != common; o = o->parent())
        ExecuteEvent(o, &IPointerEnterHandler::OnPointerEnter, data);
}

}  // namespace engine
