/*
 * Runs the components that react to a round's phases in headless worlds with simulated time: the
 * idle watch, the TUIO touch input, and the listeners for status text, rules, start and movement.
 * A test builds a scene, steps it once, calls phase methods on a RoundHandler and checks what the
 * listeners did. Times are multiples of the chosen frame length, so expected moments are exact or
 * lie within one frame. The TUIO receiver tests also send real network messages, which arrive in
 * real time, so they wait for the receiver before going on.
 */
#include <gtest/gtest.h>

#include <lo/lo.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/headless_world.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "kiosk/gui_base.h"
#include "kiosk/idle_input_handler.h"
#include "kiosk/init_listeners.h"
#include "kiosk/moveable_entity.h"
#include "kiosk/round_end_listeners.h"
#include "kiosk/rules_listeners.h"
#include "kiosk/tuio_input.h"

using namespace Orvanta::Ludexa;

namespace {

// The phases come from the base class; the score plays no part in these tests and is fixed at 0.
struct RoundHandler : GameHandlerBase {
    std::int32_t NumPoints() const override { return 0; }
};

// A kiosk round scene rebuilt at every reload; remembers when the watch warned and aborted.
template <class Watch>
struct IdleWorld {
    explicit IdleWorld(float frameTime, std::shared_ptr<TuioInput> tuio = nullptr)
        : world(frameTime) {
        world.Build([this, tuio](engine::Scene& scene) {
            handler = &scene.CreateObject("Handler").AddComponent<RoundHandler>();
            auto& watch = scene.CreateObject("Idle").AddComponent<Watch>();
            watch.handler = handler;
            // A compile-time branch: for other watch types this assignment is discarded, so they
            // need no tuio member. A plain if would have to compile for them too.
            if constexpr (std::is_same_v<Watch, TUIOIdleInputHandler>) watch.tuio = tuio;
            // The callbacks hold this, so an IdleWorld has to stay where it was constructed.
            handler->onGameIdleWarning().Add([this] { warnings.push_back(Since()); });
            handler->onGameIdleAbort().Add([this] { aborts.push_back(Since()); });
        });
        world.Step();
        handler->InitGame();
        // Recorded times count from the frame in which InitGame was called, not from the creation
        // of the world.
        initAt = world.engine.time.time;
    }
    double Since() const { return world.engine.time.time - initAt; }

    engine::HeadlessWorld world;
    RoundHandler* handler = nullptr;
    double initAt = 0;
    std::vector<double> warnings, aborts;
};

// Accepts an event from its due time up to one frame later, with a millisecond of slack for
// rounding. Due at 90 with a frame of 0.25, anything from 89.999 to just under 90.251 passes. The
// size check comes first, so a missing or repeated event is reported and the loop does not index
// past the end.
void ExpectWithinOneFrame(const std::vector<double>& at, const std::vector<double>& expected,
                          float frame) {
    ASSERT_EQ(at.size(), expected.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], expected[i] - 1e-3) << i;
        EXPECT_LT(at[i], expected[i] + frame + 1e-3) << i;
    }
}

// Sends TUIO cursor frames to a receiver on this machine.
class TuioSender {
public:
    explicit TuioSender(int port)
        : address_(lo_address_new("127.0.0.1", std::to_string(port).c_str())) {}
    ~TuioSender() { lo_address_free(address_); }
    // One frame: the cursors on the table, with their positions.
    void Frame(const std::vector<std::pair<int, std::pair<float, float>>>& cursors) {
        // A frame is one bundle: the list of living cursors, then a position for each, then the
        // frame number that closes it.
        lo_bundle bundle = lo_bundle_new(LO_TT_IMMEDIATE);
        lo_message alive = lo_message_new();
        lo_message_add_string(alive, "alive");
        // With no cursors the list holds only the word "alive", which tells the receiver that all
        // fingers are lifted.
        for (const auto& cursor : cursors) lo_message_add_int32(alive, cursor.first);
        lo_bundle_add_message(bundle, "/tuio/2Dcur", alive);
        for (const auto& [id, position] : cursors) {
            lo_message set = lo_message_new();
            // The type string has to match the arguments one by one: a string, an integer and six
            // floats. Only the first two floats carry data here, the position as fractions of the
            // table size.
            lo_message_add(set, "siffffff", "set", id, position.first, position.second, 0.0f, 0.0f,
                           0.0f, 0.0f);
            lo_bundle_add_message(bundle, "/tuio/2Dcur", set);
        }
        lo_message fseq = lo_message_new();
        // The number rises with each frame, starting at 1, because the tracker ignores a frame
        // that is numbered lower than one it has already taken.
        lo_message_add(fseq, "si", "fseq", ++frame_);
        lo_bundle_add_message(bundle, "/tuio/2Dcur", fseq);
        lo_send_bundle(address_, bundle);
        // Frees the messages along with the bundle, so they are not freed one by one.
        lo_bundle_free_recursive(bundle);
    }

private:
    lo_address address_;
    int frame_ = 0;
};

}  // namespace

TEST(IdleWatch, WarnsAndAbortsOnceInTheFramesThatReachTheirTimes) {
    // 0.7 does not divide the limits evenly: the warning falls in frame 129 at 90.3 s and the
    // abort in frame 172 at 120.4 s. The run of 130 s goes past both, and the one-entry lists show
    // that neither repeats.
    for (float frame : {0.25f, 0.7f, 1.0f / 60}) {
        IdleWorld<IdleInputHandler> round(frame);
        round.world.RunFor(130);
        ExpectWithinOneFrame(round.warnings, {90}, frame);
        ExpectWithinOneFrame(round.aborts, {120}, frame);
    }
}

TEST(IdleWatch, ATouchStartsTheIdleStretchAgain) {
    IdleWorld<IdleInputHandler> round(0.25f);
    engine::InputInjector input(round.world);
    round.world.RunFor(100);
    input.Press({10, 10}, engine::PointerButton::Primary, 0);
    input.Release(engine::PointerButton::Primary, 0);
    round.world.RunFor(125);
    // The first warning comes before the touch. The idle stretch then starts again at about 100.5,
    // so the next warning is due at 190.5 and the abort at 220.5, while the original abort at 120
    // never happens.
    ExpectWithinOneFrame(round.warnings, {90, 190.5}, 0.25f);
    ExpectWithinOneFrame(round.aborts, {220.5}, 0.25f);
}

TEST(IdleWatch, OnlyInitAndTheEndOfTheRulesStartTheWatch) {
    IdleWorld<IdleInputHandler> round(0.5f);
    round.world.RunFor(60);
    round.handler->StartGame();  // play stops the watch
    // Had the watch gone on, 60 s plus these 100 s would have passed both limits.
    round.world.RunFor(100);
    EXPECT_TRUE(round.warnings.empty());
    round.handler->GameRulesFinished();
    round.world.RunFor(30);
    // Stops the watch that the end of the rules started 30 s earlier; otherwise the next 100 s
    // would again pass both limits.
    round.handler->GameRules();
    round.world.RunFor(100);
    EXPECT_TRUE(round.warnings.empty());
    EXPECT_TRUE(round.aborts.empty());
}

TEST(IdleWatch, FingersOnATuioTableKeepTheRoundAlive) {
    engine::HeadlessWorld host;  // owns the engine the receiver feeds until the round has one
    auto tuio = std::make_shared<TuioInput>(host.engine, engine::Vec2(1280, 720));
    std::string error;
    // Port 0 lets the system pick a free port, so the sender has to ask the receiver for the real
    // one.
    ASSERT_TRUE(tuio->Start(0, error)) << error;
    TuioSender table(tuio->port());
    IdleWorld<TUIOIdleInputHandler> round(0.5f, tuio);
    round.world.RunFor(100);
    table.Frame({{7, {0.5f, 0.5f}}});
    // The message arrives in real time while the simulated clock stands still, so this polls for
    // up to about a second before the next simulated stretch.
    for (int i = 0; i < 500 && tuio->cursorCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(tuio->cursorCount(), 1);
    // Without the finger the abort would fall at 120, inside this stretch.
    round.world.RunFor(100);  // a finger resting on the table is input
    EXPECT_EQ(round.aborts.size(), 0u);
    table.Frame({});
    for (int i = 0; i < 500 && tuio->cursorCount() == 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    round.world.RunFor(121);
    // The finger lifts at about 200 s, and a full 120 s of idling follows.
    ExpectWithinOneFrame(round.aborts, {320}, 0.5f);
}

TEST(TuioInput, CursorsBecomeTouchesWithScreenPositions) {
    engine::HeadlessWorld world;
    engine::Input& input = engine::Input::Of(world.engine);
    TuioInput tuio(world.engine, {1000, 500});
    std::string error;
    ASSERT_TRUE(tuio.Start(0, error)) << error;
    TuioSender table(tuio.port());
    // Received cursors become touches only as the world steps, so each try runs a frame and then
    // gives the network a millisecond. After 1000 tries the check below fails instead of hanging.
    auto frameWith = [&](auto cursors, int touches) {
        table.Frame(cursors);
        for (int i = 0; i < 1000 && input.touchCount() != touches; ++i) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(input.touchCount(), touches);
    };
    // The vector type is spelled out because a generic lambda cannot deduce it from braces.
    frameWith(std::vector<std::pair<int, std::pair<float, float>>>{{40, {0.25f, 0.2f}}}, 1);
    // 0.25 of 1000 is 250; 0.2 from the top is 0.8 from the bottom, and 0.8 of 500 is 400.
    EXPECT_EQ(input.GetTouch(0).position, engine::Vec2(250, 400));  // y turned up
    // Finger ids are small numbers handed out by the receiver, not the cursor's own id 40.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    frameWith(std::vector<std::pair<int, std::pair<float, float>>>{{40, {0.5f, 0.5f}},
                                                                   {41, {1.0f, 0.0f}}},
              2);
    frameWith(std::vector<std::pair<int, std::pair<float, float>>>{{41, {1.0f, 0.0f}}}, 1);
    // Cursor 41 is now the first touch but keeps the finger id it got at its start.
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).position, engine::Vec2(1000, 500));
}

TEST(TuioInput, TheTrackerTurnsFramesIntoDownsMovesAndUps) {
    TuioCursorTracker tracker;
    const engine::Vec2 screen{100, 100};
    // Reduces the events to one letter each, so their kinds and order compare as a string.
    auto kinds = [](const std::vector<engine::InputEvent>& events) {
        std::string out;
        for (const auto& event : events)
            out += std::holds_alternative<engine::PointerDown>(event)   ? "D"
                   : std::holds_alternative<engine::PointerMove>(event) ? "M"
                   : std::holds_alternative<engine::PointerUp>(event)   ? "U"
                                                                        : "?";
        return out;
    };
    // Alive and Set only collect; Frame closes the group and returns the events.
    tracker.Alive({1, 2});
    tracker.Set(1, 0.1f, 0.1f);
    EXPECT_EQ(kinds(tracker.Frame(1, screen)), "D");  // 2 has no position yet
    tracker.Alive({1, 2});
    tracker.Set(2, 0.2f, 0.2f);
    tracker.Set(1, 0.3f, 0.1f);
    // Cursor 2 was set first, yet the move of cursor 1 comes before the down of cursor 2.
    EXPECT_EQ(kinds(tracker.Frame(2, screen)), "MD");
    tracker.Alive({2});
    tracker.Set(1, 0.9f, 0.9f);  // a late set of a lifted finger changes nothing
    EXPECT_EQ(kinds(tracker.Frame(3, screen)), "U");
    tracker.Alive({});
    // Frame 3 has been taken, so number 2 is dropped along with its empty alive list, and cursor 2
    // remains.
    EXPECT_EQ(kinds(tracker.Frame(2, screen)), "");  // a late frame
    EXPECT_EQ(tracker.cursorCount(), 1);
    tracker.Alive({});
    EXPECT_EQ(kinds(tracker.Frame(-1, screen)), "U");  // -1: frames not counted
    EXPECT_EQ(tracker.cursorCount(), 0);
}

TEST(RoundListeners, TheStatusTextFollowsTheRound) {
    engine::HeadlessWorld world;
    RoundHandler* handler = nullptr;
    engine::Text* text = nullptr;
    world.Build([&](engine::Scene& scene) {
        handler = &scene.CreateObject("Handler").AddComponent<RoundHandler>();
        text = &scene.CreateObject("State").AddComponent<engine::Text>();
        auto& gui = scene.CreateObject("Gui").AddComponent<GUIBase<RoundHandler>>();
        gui.handler = handler;
        gui.stateText = text;
    });
    world.Step();
    EXPECT_EQ(text->text, "<WELCOME>");
    // The phases run in this order on one handler, so each text has to replace the one before it.
    const std::vector<std::pair<void (GameHandlerBase::*)(), std::string>> steps = {
        {&GameHandlerBase::StartGame, "LET'S GO!"},
        {&GameHandlerBase::WinGame, "WINNER!"},
        {&GameHandlerBase::GameFailed, "LOST!"},
    };
    for (const auto& [phase, state] : steps) {
        (handler->*phase)();
        EXPECT_EQ(text->text, state);
    }
}

TEST(RoundListeners, TheRulesButtonEndsTheRulesAfterItsDelay) {
    engine::HeadlessWorld world(0.25f);
    RoundHandler* handler = nullptr;
    engine::Button* button = nullptr;
    ButtonDelayedToggleRules* rules = nullptr;
    int ended = 0;
    world.Build([&](engine::Scene& scene) {
        handler = &scene.CreateObject("Handler").AddComponent<RoundHandler>();
        button = &scene.CreateObject("Rules").AddComponent<engine::Button>();
        rules = &button->gameObject().AddComponent<ButtonDelayedToggleRules>();
        rules->button = button;
        rules->delayTime = 5;
        handler->onGameRulesFinished().Add([&] { ++ended; });
    });
    world.Step();
    // The button stays blocked during the delay of 5 s. The checks at 4.5 s and 5.25 s keep clear
    // of the exact frame in which it ends.
    rules->DelayToggle();
    world.RunFor(4.5f);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(ended, 0);
    world.RunFor(0.75f);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(ended, 1);
}

TEST(RoundListeners, RulesObjectsHideDuringTheRulesAndComeBackAsTheyWere) {
    engine::HeadlessWorld world;
    RoundHandler* handler = nullptr;
    engine::MeshRenderer* mesh = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::Button* button = nullptr;
    world.Build([&](engine::Scene& scene) {
        handler = &scene.CreateObject("Handler").AddComponent<RoundHandler>();
        auto& object = scene.CreateObject("Sign");
        // The object has no parent, so this local position is also the world position compared
        // below.
        object.transform().localPosition = {3, 2, 5};
        mesh = &object.AddComponent<engine::MeshRenderer>();
        mesh->material().color = engine::Rgba(0, 1, 0, 1);
        collider = &object.AddComponent<engine::BoxCollider>();
        auto& listener = object.AddComponent<RulesListenerEx>();
        listener.handler = handler;
        listener.mesh = mesh;
        listener.collide = collider;
        listener.color = engine::Rgba(1, 0, 0, 0.5f);
        button = &scene.CreateObject("Start").AddComponent<engine::Button>();
        auto& closed = button->gameObject().AddComponent<RulesListener>();
        closed.handler = handler;
        closed.btn = button;
    });
    world.Step();
    handler->GameRules();
    EXPECT_EQ(mesh->material().color, engine::Rgba(1, 0, 0, 0.5f));
    // Only the height changes: the object sinks to -0.1 while x and z stay.
    EXPECT_EQ(mesh->transform().position(), engine::Vec3(3, -0.1f, 5));
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(button->interactable);
    // Color, height, collider and button have to return to the values from before the rules, not
    // to fixed defaults.
    handler->GameRulesFinished();
    EXPECT_EQ(mesh->material().color, engine::Rgba(0, 1, 0, 1));
    EXPECT_EQ(mesh->transform().position(), engine::Vec3(3, 2, 5));
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(button->interactable);
}

TEST(RoundListeners, InitShowsObjectsForAWhileAndFreesTheStart) {
    engine::HeadlessWorld world(0.25f);
    RoundHandler* handler = nullptr;
    engine::GameObject* banner = nullptr;
    engine::Button* start = nullptr;
    world.Build([&](engine::Scene& scene) {
        handler = &scene.CreateObject("Handler").AddComponent<RoundHandler>();
        banner = &scene.CreateObject("Banner");
        // The banner starts hidden and the start button blocked, so the checks after InitGame can
        // only pass if the listeners changed them.
        banner->SetActive(false);
        auto& toggle = scene.CreateObject("Toggle").AddComponent<ToggleOnInitListener>();
        toggle.handler = handler;
        toggle.objects = {banner};
        toggle.resetTime = 2;
        start = &scene.CreateObject("Start").AddComponent<engine::Button>();
        start->interactable = false;
        auto& onInit = start->gameObject().AddComponent<GameInitListener>();
        onInit.handler = handler;
        onInit.btn = start;
    });
    world.Step();
    handler->InitGame();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(start->interactable);
    // The reset time of 2 s plus one frame.
    world.RunFor(2.25f);
    EXPECT_FALSE(banner->activeSelf());
}

namespace {
// Gives the test a way to set the inherited moving flag.
struct Product : MoveableEntity {
    void Go() { moving = true; }
};
}  // namespace

TEST(RoundListeners, AMovingObjectReportsPassingItsThresholdOnce) {
    engine::HeadlessWorld world(0.25f);
    Product* product = nullptr;
    std::vector<double> arrivals;
    world.Build([&](engine::Scene& scene) {
        product = &scene.CreateObject("Product").AddComponent<Product>();
        product->moveAxis = MoveableEntity::MoveAxis::Z;
        // A negative speed makes the threshold a lower bound, which is passed by going below -4.
        product->moveSpeed = -2;
        product->moveThreshold = -4;
        product->onThresholdReached.Add([&] { arrivals.push_back(world.engine.time.time); });
    });
    world.Step();
    const double start = world.engine.time.time;
    product->Go();
    world.RunFor(5);
    ASSERT_EQ(arrivals.size(), 1u);
    // Each frame moves -2 times 0.25, which is -0.5. After 8 frames the object is at -4.0, and the
    // ninth, at 2.25 s, takes it to -4.5. These values are exact in binary, so no tolerance is
    // needed.
    EXPECT_DOUBLE_EQ(arrivals[0] - start, 2.25);  // at -4.0 it is not below yet
    // Five seconds of movement would have reached -10, so passing the threshold also stops the
    // object.
    EXPECT_EQ(product->transform().localPosition, engine::Vec3(0, 0, -4.5f));
}
