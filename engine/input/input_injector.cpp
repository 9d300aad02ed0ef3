/*
 * Plays user input into a headless world by queuing events on its Input and stepping the world one
 * frame per batch. Every event goes through the private Feed, while gestures such as Click, Drag
 * and Pinch chain the simpler calls and so span several frames. Presses and moves record the last
 * point of each touch id, which releases then reuse.
 */
#include "engine/input/input_injector.h"

#include <stdexcept>

#include "engine/camera.h"
#include "engine/input/event_system.h"

namespace engine {

InputInjector::InputInjector(HeadlessWorld& world)
    : m_world(world), m_input(Input::Of(world.engine)) {
    // Called only so that the event system exists before the first step; the returned reference is
    // not needed.
    EventSystem::Of(world.engine);
}

void InputInjector::Feed(std::vector<InputEvent> events) {
    // The whole batch is queued before the single step, which is how two fingers can land, move or
    // lift in the same frame.
    for (InputEvent& event : events) m_input.Feed(std::move(event));
    m_world.Step();
}

Vec2 InputInjector::Position(int touchId) const {
    auto it = m_positions.find(touchId);
    // A touch id never pressed or moved is released at the origin.
    return it == m_positions.end() ? Vec2{} : it->second;
}

Vec2 InputInjector::ToScreen(Vec3 world) const {
    Camera* camera = Camera::main(m_world.engine);
    if (!camera) throw std::logic_error("no main camera to project a world point through");
    Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void InputInjector::Press(Vec2 screen, PointerButton button, int touchId) {
    m_positions[touchId] = screen;
    Feed({PointerDown{screen, button, touchId}});
}

void InputInjector::Move(Vec2 screen, int touchId) {
    m_positions[touchId] = screen;
    Feed({PointerMove{screen, touchId}});
}

void InputInjector::Release(PointerButton button, int touchId) {
    Feed({PointerUp{Position(touchId), button, touchId}});
}

void InputInjector::Click(Vec2 screen, PointerButton button) {
    Press(screen, button);
    Release(button);
}

void InputInjector::Scroll(Vec2 delta) {
    Feed({WheelScroll{delta}});
}

void InputInjector::Drag(Vec3 from, const std::vector<Vec3>& through, PointerButton button,
                         int touchId) {
    PressAt(from, button, touchId);
    // Each point is projected just before its move, so a camera that moved in an earlier frame is
    // taken into account. Three points take five frames with the press and release.
    for (Vec3 point : through) MoveTo(point, touchId);
    Release(button, touchId);
}

void InputInjector::TouchTwo(Vec2 first, Vec2 second) {
    m_positions[0] = first;
    m_positions[1] = second;
    Feed({PointerDown{first, PointerButton::Primary, 0},
          PointerDown{second, PointerButton::Primary, 1}});
}

void InputInjector::MoveTwo(Vec2 first, Vec2 second) {
    m_positions[0] = first;
    m_positions[1] = second;
    Feed({PointerMove{first, 0}, PointerMove{second, 1}});
}

void InputInjector::LiftTwo() {
    Feed({PointerUp{Position(0), PointerButton::Primary, 0},
          PointerUp{Position(1), PointerButton::Primary, 1}});
}

void InputInjector::Pinch(Vec2 center, float fromDistance, float toDistance, int steps) {
    auto fingers = [&](float distance) {
        Vec2 half{distance * 0.5f, 0};
        return std::pair{center - half, center + half};
    };
    auto [a, b] = fingers(fromDistance);
    TouchTwo(a, b);
    // From 100 to 200 in 4 steps the distances are 125, 150, 175 and 200. With zero steps the
    // loop, and its division, is skipped.
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        auto [c, d] = fingers(fromDistance + (toDistance - fromDistance) * t);
        MoveTwo(c, d);
    }
    LiftTwo();
}

void InputInjector::KeyDown(Key key) {
    // The qualifier is needed because inside the class KeyDown names this method, not the event.
    Feed({engine::KeyDown{key}});
}
void InputInjector::KeyUp(Key key) {
    Feed({engine::KeyUp{key}});
}

void InputInjector::Tap(Key key) {
    KeyDown(key);
    KeyUp(key);
}

void InputInjector::HoldKey(Key key, float seconds) {
    KeyDown(key);
    // KeyDown has already stepped one frame, so the key is held for that frame as well as this
    // run.
    m_world.RunFor(seconds);
    KeyUp(key);
}

void InputInjector::Type(std::string text) {
    Feed({TextInput{std::move(text)}});
}

}  // namespace engine
