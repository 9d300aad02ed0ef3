#pragma once
// Pointer, wheel and key input for a headless world, as tests and the replay tool give it. Each
// call feeds its events and steps the world one frame, so handlers see one update per call. World
// points are projected through the main camera.

#include <map>
#include <string>
#include <vector>

#include "engine/headless_world.h"
#include "engine/input/input.h"

namespace engine {

class InputInjector {
public:
    // Adds the input, the event system and the physics world when the engine has none yet.
    explicit InputInjector(HeadlessWorld& world);

    // Screen points, in pixels from the bottom-left corner.
    void Press(Vec2 screen, PointerButton button = PointerButton::Primary, int touchId = kMouse);
    void Move(Vec2 screen, int touchId = kMouse);
    void Release(PointerButton button = PointerButton::Primary, int touchId = kMouse);  // in place
    void Click(Vec2 screen, PointerButton button = PointerButton::Primary);
    void Scroll(Vec2 delta);  // at the mouse

    // World points; throws std::logic_error without a main camera.
    Vec2 ToScreen(Vec3 world) const;
    void PressAt(Vec3 world, PointerButton button = PointerButton::Primary, int touchId = kMouse) {
        Press(ToScreen(world), button, touchId);
    }
    void MoveTo(Vec3 world, int touchId = kMouse) { Move(ToScreen(world), touchId); }
    void ClickAt(Vec3 world, PointerButton button = PointerButton::Primary) {
        Click(ToScreen(world), button);
    }
    // Press at `from`, one move per frame through `through`, release at the last point.
    void Drag(Vec3 from, const std::vector<Vec3>& through,
              PointerButton button = PointerButton::Primary, int touchId = kMouse);

    // Two fingers (touch ids 0 and 1).
    void TouchTwo(Vec2 first, Vec2 second);
    void MoveTwo(Vec2 first, Vec2 second);
    void LiftTwo();
    // Fingers on either side of `center` along x, spreading from one distance to the other in
    // `steps` frames.
    void Pinch(Vec2 center, float fromDistance, float toDistance, int steps);

    void KeyDown(Key key);
    void KeyUp(Key key);
    void Tap(Key key);                     // down in one frame, up in the next
    void HoldKey(Key key, float seconds);  // down, held while the world runs, up
    void Type(std::string text);

private:
    void Feed(std::vector<InputEvent> events);
    Vec2 Position(int touchId) const;

    HeadlessWorld& m_world;
    Input& m_input;
    std::map<int, Vec2> m_positions;  // last position by touch id, the mouse as kMouse
};

}  // namespace engine
