#pragma once
// The keyboard, mouse and touch state of one engine. The backend (or a test) feeds events at any
// time; each frame's input phase takes those fed since the last one, in order. Keys are "down" or
// "up" in the frame their event was taken, and held in between.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;  // presses in a row, each within 0.3 s of the one before
};

class Input final : public Subsystem {
public:
    static constexpr float kMultiTapSeconds = 0.3f;

    explicit Input(const Engine& engine) : m_time(engine.time) {}
    // The engine's input, added on first use.
    static Input& Of(Engine& engine);

    InputMap map = InputMap::Default();

    void Feed(InputEvent event);

    bool GetKey(Key key) const { return State(key).held; }
    bool GetKeyDown(Key key) const { return State(key).down; }
    bool GetKeyUp(Key key) const { return State(key).up; }
    bool anyKey() const;                                       // a key or a mouse button is held
    const std::string& inputString() const { return m_text; }  // typed this frame

    // Names from `map`; an unknown name throws std::invalid_argument.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;     // smoothed, -1..1
    float GetAxisRaw(std::string_view name) const;  // -1, 0 or 1

    Vec2 mousePosition() const { return m_mousePosition; }
    bool GetMouseButton(PointerButton button) const { return Mouse(button).held; }
    bool GetMouseButtonDown(PointerButton button) const { return Mouse(button).down; }
    bool GetMouseButtonUp(PointerButton button) const { return Mouse(button).up; }
    Vec2 mouseScrollDelta() const { return m_scroll; }

    // Touches down now, and those lifted this frame (phase Ended).
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& GetTouch(int index) const { return m_touches.at(index).touch; }

    // This frame's events in the order they were fed; the event system reads them.
    const std::vector<InputEvent>& frameEvents() const { return m_frame; }

    void ProcessInput() override;

private:
    struct ButtonState {
        bool held = false, down = false, up = false;
        void Press();
        void Release();
    };
    struct TouchRecord {
        Touch touch;
        Vec2 frameStart;
    };

    const ButtonState& State(Key key) const { return m_keys[static_cast<int>(key)]; }
    const ButtonState& Mouse(PointerButton b) const { return m_mouse[static_cast<int>(b)]; }
    ButtonState& Mouse(PointerButton b) { return m_mouse[static_cast<int>(b)]; }
    TouchRecord* FindTouch(int fingerId);
    void TakeFrameEvents();
    void Apply(const InputEvent& event);
    void ApplyPointer(Vec2 position, int touchId, const PointerButton* button, bool down);
    void SettleFrame();
    void UpdateAxis(const AxisBinding& axis, float seconds);
    float RawValue(const AxisBinding& axis) const;
    bool AnyOf(std::string_view button, bool ButtonState::*flag) const;

    const Time& m_time;
    std::vector<InputEvent> m_queue;
    std::vector<InputEvent> m_frame;
    std::array<ButtonState, kKeyCount> m_keys{};
    std::array<ButtonState, 3> m_mouse{};
    Vec2 m_mousePosition;
    Vec2 m_scroll;
    std::string m_text;
    std::vector<TouchRecord> m_touches;
    double m_lastTapTime = -1e9;
    int m_tapCount = 0;
    std::map<std::string, float, std::less<>> m_axisValues;
};

}  // namespace engine
