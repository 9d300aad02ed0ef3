/*
 * Feeds hand-made SDL events to the translator and checks the engine events that come out. The
 * translator turns SDL's downward y into the engine's upward y, scales finger positions to the
 * window, and gives nothing for events that the engine should not see. It keeps the fingers that
 * are down between calls, so the order of the events matters within a test, and each test starts
 * with a fresh translator.
 */
#include <gtest/gtest.h>

#include "app/window/sdl_input.h"

using namespace engine;
using tileways::window::SdlInputTranslator;

namespace {

const Vec2 kWindow{800, 600};

// A `which` of 0 stands for a real mouse here; SDL_TOUCH_MOUSEID marks the events that SDL makes
// out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

}  // namespace

TEST(SdlInput, MousePositionsCountFromTheBottomLeft) {
    SdlInputTranslator input;
    auto down =
        input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20, SDL_BUTTON_RIGHT), kWindow);
    ASSERT_TRUE(down);
    const auto& press = std::get<PointerDown>(*down);
    // y is counted from the other edge: 600 - 20 = 580. Likewise the motion below at y = 600
    // arrives at 0.
    EXPECT_EQ(press.position, Vec2(100, 580));
    EXPECT_EQ(press.button, PointerButton::Secondary);
    EXPECT_EQ(press.touchId, kMouse);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 600;
    EXPECT_EQ(std::get<PointerMove>(*input.Translate(motion, kWindow)).position, Vec2(5, 0));

    // SDL's own copies of touches as mouse events would count every touch twice.
    EXPECT_FALSE(input.Translate(
        MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kWindow));
    // The extra side button has no counterpart here, so its press gives no event.
    EXPECT_FALSE(input.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_X1), kWindow));
}

TEST(SdlInput, FingersGetTheSmallestFreeTouchId) {
    SdlInputTranslator input;
    auto first = input.Translate(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f), kWindow);
    const auto& press = std::get<PointerDown>(*first);
    EXPECT_EQ(press.touchId, 0);
    // 0.25 * 800 = 200 across, and (1 - 0.75) * 600 = 150 up.
    EXPECT_EQ(press.position, Vec2(200, 150));
    // Finger 9001 still holds 0, so the next one gets 1 and keeps it while moving.
    EXPECT_EQ(
        std::get<PointerDown>(*input.Translate(Finger(SDL_FINGERDOWN, 42, 0, 0), kWindow)).touchId,
        1);
    EXPECT_EQ(std::get<PointerMove>(*input.Translate(Finger(SDL_FINGERMOTION, 42, 0, 0), kWindow))
                  .touchId,
              1);
    // The release still carries id 0 and frees it afterwards, so finger 7 below gets 0 although
    // finger 42 is still down with 1.
    EXPECT_EQ(
        std::get<PointerUp>(*input.Translate(Finger(SDL_FINGERUP, 9001, 0, 0), kWindow)).touchId,
        0);
    EXPECT_EQ(
        std::get<PointerDown>(*input.Translate(Finger(SDL_FINGERDOWN, 7, 0, 0), kWindow)).touchId,
        0);
}

TEST(SdlInput, KeysWheelAndText) {
    SdlInputTranslator input;
    EXPECT_EQ(std::get<KeyDown>(*input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a), kWindow)).key,
              Key::A);
    EXPECT_EQ(std::get<KeyUp>(*input.Translate(KeyEvent(SDL_KEYUP, SDLK_F5), kWindow)).key,
              Key::F5);
    EXPECT_EQ(std::get<KeyDown>(*input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_7), kWindow)).key,
              Key::Digit7);
    EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a, 1), kWindow))
        << "repeats: the key is held";
    // A key that the translator does not map gives no event.
    EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK), kWindow));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // A flipped wheel reports the opposite sign, so 2 becomes -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(std::get<WheelScroll>(*input.Translate(wheel, kWindow)).delta, Vec2(0, -2));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed array of characters, not a pointer, so the text is copied in with
    // its size as the limit.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é");
    EXPECT_EQ(std::get<TextInput>(*input.Translate(text, kWindow)).text, "é");
}
