/*
 * Queues fed events and, once per frame, turns them into key, mouse, touch, text and axis state.
 * ProcessInput runs three steps whose order matters: TakeFrameEvents swaps the queue into the
 * frame list and clears the previous frame's edges, Apply replays each event onto the state, and
 * SettleFrame derives touch deltas, phases and smoothed axes from the result. The const queries
 * only read that state, so an event fed after the input phase shows up in the next frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/overloaded.h"

namespace engine {

namespace {

float MoveTowards(float value, float target, float step) {
    // Landing on the target itself stops overshoot: from 0.9 toward 1 with step 0.25 this gives 1,
    // not 1.15.
    if (std::fabs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}


}  // namespace

Input& Input::Of(Engine& engine) {
    if (auto* input = engine.GetSubsystem<Input>()) return *input;
    return engine.AddSubsystem<Input>(engine);
}

void Input::Feed(InputEvent event) {
    m_queue.push_back(std::move(event));
}

void Input::ButtonState::Press() {
    if (held) return;  // a key repeat of the system
    held = down = true;
}

// Leaves down as it is, so a key pressed and released within one frame reads as down and up with
// held false. A release without a press raises no edge.
void Input::ButtonState::Release() {
    if (!held) return;
    held = false;
    up = true;
}

bool Input::anyKey() const {
    auto held = [](const ButtonState& s) { return s.held; };
    return std::any_of(m_keys.begin(), m_keys.end(), held) ||
           std::any_of(m_mouse.begin(), m_mouse.end(), held);
}

// The member pointer picks which flag to test, so the three button queries share one walk. With
// two keys on a button, pressing the second while the first is held reports down again.
bool Input::AnyOf(std::string_view button, bool ButtonState::*flag) const {
    for (Key key : map.ButtonKeys(button))
        if (State(key).*flag) return true;
    return false;
}

bool Input::GetButton(std::string_view name) const {
    return AnyOf(name, &ButtonState::held);
}
bool Input::GetButtonDown(std::string_view name) const {
    return AnyOf(name, &ButtonState::down);
}
bool Input::GetButtonUp(std::string_view name) const {
    return AnyOf(name, &ButtonState::up);
}

float Input::GetAxis(std::string_view name) const {
    const AxisBinding* axis = map.FindAxis(name);
    if (!axis) throw std::invalid_argument("no input axis named \"" + std::string(name) + "\"");
    auto it = m_axisValues.find(name);
    // An axis has no stored value until the first SettleFrame after it joins the map, and reads as
    // 0 until then.
    float value = it == m_axisValues.end() ? 0.0f : it->second;
    return std::fabs(value) < axis->dead ? 0.0f : value;
}

float Input::GetAxisRaw(std::string_view name) const {
    const AxisBinding* axis = map.FindAxis(name);
    if (!axis) throw std::invalid_argument("no input axis named \"" + std::string(name) + "\"");
    return RawValue(*axis);
}

float Input::RawValue(const AxisBinding& axis) const {
    auto anyHeld = [&](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](Key k) { return GetKey(k); });
    };
    // Opposite keys cancel: with both held, 1 - 1 gives 0, which UpdateAxis treats as rest.
    return (anyHeld(axis.positive) ? 1.0f : 0.0f) - (anyHeld(axis.negative) ? 1.0f : 0.0f);
}

// Skips ended records, so a finger that lifts and lands again within one frame gets a fresh record
// beside the old one. The pointer is good only until m_touches changes.
Input::TouchRecord* Input::FindTouch(int fingerId) {
    for (auto& record : m_touches)
        if (record.touch.fingerId == fingerId && record.touch.phase != TouchPhase::Ended)
            return &record;
    return nullptr;
}

void Input::ProcessInput() {
    TakeFrameEvents();
    for (const InputEvent& event : m_frame) Apply(event);
    SettleFrame();
}

void Input::TakeFrameEvents() {
    m_frame.clear();
    m_frame.swap(m_queue);
    for (auto& key : m_keys) key.down = key.up = false;
    for (auto& button : m_mouse) button.down = button.up = false;
    m_scroll = {};
    m_text.clear();
    // Lifted touches stay readable for the frame they ended in and go here, before the new events
    // are applied.
    std::erase_if(m_touches, [](auto& r) { return r.touch.phase == TouchPhase::Ended; });
    for (auto& record : m_touches) {
        record.touch.phase = TouchPhase::Stationary;
        record.frameStart = record.touch.position;
    }
}

void Input::Apply(const InputEvent& event) {
    std::visit(
        Overloaded{
            [&](const KeyDown& e) { m_keys[static_cast<int>(e.key)].Press(); },
            [&](const KeyUp& e) { m_keys[static_cast<int>(e.key)].Release(); },
            [&](const PointerDown& e) { ApplyPointer(e.position, e.touchId, &e.button, true); },
            [&](const PointerUp& e) { ApplyPointer(e.position, e.touchId, &e.button, false); },
            [&](const PointerMove& e) { ApplyPointer(e.position, e.touchId, nullptr, false); },
            [&](const WheelScroll& e) { m_scroll += e.delta; },
            [&](const TextInput& e) { m_text += e.text; },
        },
        event);
}

// `button` is null for a move; otherwise `down` tells a press from a release.
void Input::ApplyPointer(Vec2 position, int touchId, const PointerButton* button, bool down) {
    if (touchId < 0) {
        m_mousePosition = position;
        if (button && down) Mouse(*button).Press();
        if (button && !down) Mouse(*button).Release();
        return;
    }
    TouchRecord* record = FindTouch(touchId);
    if (button && down && !record) {
        double now = m_time.realtimeSinceStartup;
        // Taps at 1.0, 1.2 and 1.6 s count 1, 2 and 1, because the last gap of 0.4 s is too long.
        m_tapCount = now - m_lastTapTime < kMultiTapSeconds ? m_tapCount + 1 : 1;
        m_lastTapTime = now;
        m_touches.push_back({{touchId, position, {}, TouchPhase::Began, m_tapCount}, position});
        return;
    }
    if (!record) return;  // a move or a lift of a finger we never saw go down
    // A repeated press of a finger already down also gets here and only updates its position.
    record->touch.position = position;
    if (button && !down) record->touch.phase = TouchPhase::Ended;
}

void Input::SettleFrame() {
    for (auto& record : m_touches) {
        // Measured from the frame's start, so several moves in one frame add up to one delta.
        // Touches that began or ended this frame keep their phase even if they moved.
        record.touch.deltaPosition = record.touch.position - record.frameStart;
        bool moved = record.touch.deltaPosition.x != 0 || record.touch.deltaPosition.y != 0;
        if (record.touch.phase == TouchPhase::Stationary && moved)
            record.touch.phase = TouchPhase::Moved;
    }
    for (const AxisBinding& axis : map.axes) UpdateAxis(axis, m_time.unscaledDeltaTime);
}

void Input::UpdateAxis(const AxisBinding& axis, float seconds) {
    float& value = m_axisValues[axis.name];
    float target = RawValue(axis);
    if (target == 0) {
        value = MoveTowards(value, 0, axis.gravity * seconds);
        return;
    }
    // With sensitivity 3 and a 0.1 s frame, reversing from 0.6 gives -0.3 with snap, but 0.3
    // without it.
    if (axis.snap && value != 0 && Sign(value) != target) value = 0;
    value = MoveTowards(value, target, axis.sensitivity * seconds);
}

}  // namespace engine
