/*
 * Drives keyboard, axis, touch, wheel and text input through a headless world whose frames last
 * 0.02 s, then reads the results back from `Input`. Events reach it in two ways: `Feed` only
 * queues an event, which shows after the next `world.Step()`, while the injector's calls run the
 * frame themselves, so checks can follow them directly. That difference decides which events share
 * a frame, and most expectations here depend on it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/headless_world.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"

using namespace engine;

namespace {

// `input` and `inject` are both initialised from `world`, so `world` has to stay declared first.
class InputKeys : public ::testing::Test {
protected:
    HeadlessWorld world{0.02f};
    Input& input = Input::Of(world.engine);
    InputInjector inject{world};

    void SetUp() override {
        world.Build([](Scene&) {});
    }
};

}  // namespace

TEST_F(InputKeys, KeysAreDownInOneFrameHeldUntilUpAndUpInOneFrame) {
    inject.KeyDown(Key::Space);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    EXPECT_TRUE(input.anyKey());
    EXPECT_FALSE(input.GetKey(Key::Enter));

    // A second down without an up between them must not count as a new press, so `GetKeyDown`
    // stays false while the button is still held.
    input.Feed(KeyDown{Key::Space});  // the system's key repeat
    world.Step();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetButton("Jump"));

    inject.KeyUp(Key::Space);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetKey(Key::Space));
    world.Step();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.anyKey());

    // Down and up within one frame: both seen, not held.
    input.Feed(KeyDown{Key::Tab});
    input.Feed(KeyUp{Key::Tab});
    world.Step();
    EXPECT_TRUE(input.GetButtonDown("Swap Car"));
    EXPECT_TRUE(input.GetButtonUp("Swap Car"));
    EXPECT_FALSE(input.GetButton("Swap Car"));

    // The injector runs whole frames inside one call, so a check after it would miss the down
    // edge. This component looks in every frame instead.
    struct Counter : Component {
        int downs = 0;
        void Update() override { downs += Input::Of(engine()).GetKeyDown(Key::Escape); }
    };
    Counter& counter = world.engine.activeScene()->CreateObject("counter").AddComponent<Counter>();
    world.Step();
    inject.Tap(Key::Escape);
    inject.HoldKey(Key::Escape, 0.5f);
    // One down for the tap and one for the hold: 0.5 s is about 25 frames, but only the first of
    // them counts.
    EXPECT_EQ(counter.downs, 2);
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

TEST_F(InputKeys, TheMapNamesTheGamesButtons) {
    struct Case {
        const char* button;
        Key key;
    };
    // The two axes are listed with a letter and an arrow each: an axis name also answers as a
    // button, and either key presses it.
    const Case cases[] = {
        {"Swap Car", Key::Tab},
        {"Submit", Key::Enter},
        {"Cancel", Key::Escape},
        {"Jump", Key::Space},
        {"Pause", Key::X},
        {"Rewind", Key::Z},
        {"Forward", Key::C},
        {"Horizontal", Key::A},
        {"Horizontal", Key::RightArrow},
        {"Vertical", Key::W},
        {"Vertical", Key::DownArrow},
    };
    for (const Case& c : cases) {
        inject.KeyDown(c.key);
        EXPECT_TRUE(input.GetButtonDown(c.button)) << c.button << " " << KeyName(c.key);
        // Released before the next case, so that no key of an earlier row is still held when the
        // same button is tried again.
        inject.KeyUp(c.key);
    }
    EXPECT_THROW(input.GetButton("Fire1"), std::invalid_argument);
    // "Jump" exists as a button but not as an axis, so it is refused just like an unknown name.
    EXPECT_THROW(input.GetAxis("Jump"), std::invalid_argument);
}

TEST_F(InputKeys, AxesSmoothTowardTheKeysAndSnapBack) {
    // Sensitivity and gravity 3 per second: 0.06 per 0.02 s frame.
    inject.KeyDown(Key::D);
    // `KeyDown` has already run one frame, hence one step of 0.06; the raw value does not wait for
    // the smoothing.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.06f, 1e-4f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    world.Step(4);
    // Five frames by now: 5 * 0.06 = 0.30.
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.30f, 1e-4f);
    world.Step(30);
    // Thirty more frames would add 1.8, so the value must have stopped at exactly 1.
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);

    // Reversing snaps to 0 first.
    input.Feed(KeyUp{Key::D});
    input.Feed(KeyDown{Key::LeftArrow});
    world.Step();
    // Without the snap the axis would only have dropped from 1 to 0.94; from 0, one frame gives
    // -0.06.
    EXPECT_NEAR(input.GetAxis("Horizontal"), -0.06f, 1e-4f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);

    // Released, it falls back at the gravity speed.
    inject.KeyUp(Key::LeftArrow);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);

    // Opposite keys together cancel out.
    input.Feed(KeyDown{Key::W});
    input.Feed(KeyDown{Key::S});
    world.Step(5);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST_F(InputKeys, TouchesMouseWheelAndTextHoldForTheirFrame) {
    input.Feed(PointerDown{{100, 100}, PointerButton::Primary, 0});
    input.Feed(PointerDown{{300, 100}, PointerButton::Primary, 1});
    world.Step();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(1).tapCount, 2);  // the second press came within 0.3 s

    // Moves within one frame add up: 100 to 90 to 80 is a delta of -20. Finger 1 sends nothing and
    // turns Stationary.
    input.Feed(PointerMove{{90, 100}, 0});
    input.Feed(PointerMove{{80, 100}, 0});
    world.Step();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(-20, 0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
    world.Step();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));

    input.Feed(PointerUp{{80, 100}, PointerButton::Primary, 0});
    world.Step();
    // A lifted touch is still listed for one frame with phase Ended. When it goes, the other touch
    // moves to index 0, so an index is not a finger id.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);

    input.Feed(WheelScroll{{0, 1}});
    input.Feed(WheelScroll{{0, 2}});
    input.Feed(PointerDown{{5, 6}, PointerButton::Secondary});
    input.Feed(TextInput{"h"});
    // `Type` runs the frame that also takes the four events queued above, so the wheel adds up to
    // 3 and the text joins to "hé".
    inject.Type("é");
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 3));
    EXPECT_TRUE(input.GetMouseButtonDown(PointerButton::Secondary));
    // Finger 1 is still down with Primary, but a touch does not count as a mouse button.
    EXPECT_FALSE(input.GetMouseButton(PointerButton::Primary));
    EXPECT_EQ(input.mousePosition(), Vec2(5, 6));
    EXPECT_EQ(input.inputString(), "hé");
    world.Step();
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 0));
    EXPECT_TRUE(input.GetMouseButton(PointerButton::Secondary));
    EXPECT_EQ(input.inputString(), "");
}

TEST(KeyNames, NamesRoundTripInAnyCase) {
    // Relies on the keys being numbered from 0 without gaps. Two keys sharing a name would fail,
    // since a name leads back to one key.
    for (int i = 0; i < kKeyCount; ++i) {
        Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("leftshift"), Key::LeftShift);
    EXPECT_EQ(KeyFromName("f12"), Key::F12);
    EXPECT_EQ(KeyFromName("7"), Key::Digit7);
    EXPECT_EQ(KeyFromName("Hyper"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
}
