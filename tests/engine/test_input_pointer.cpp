/*
 * Sends injected mouse and touch input through raycasts to handler components and checks which
 * object gets which event, in what order. The handlers append an "event:object" entry to one log
 * owned by the fixture, and most tests compare that log with a full expected list. World positions
 * given to the injector are aimed through the camera, so `SetUp` builds camera, tiles and car
 * before it creates the injector. Checks that don't care about hovering use `PressEvents`, which
 * leaves out enter and exit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/headless_world.h"
#include "engine/input/event_system.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_handlers.h"
#include "engine/physics/collider.h"

using namespace engine;

namespace {

// Edge length of a tile, so the tile centres lie at x = 0, 12 and 24.
constexpr float kCell = 12;

// Keeps copies of the event's values, so a test can look at them after the whole gesture is over.
struct Received {
    std::string what;
    Vec3 worldPosition;
    int clickCount = 0;
    bool dragging = false;
};

// Takes every kind of pointer event and logs "<event>:<object>".
struct PointerLog : Component,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerClickHandler,
                    IPointerEnterHandler,
                    IPointerExitHandler,
                    IBeginDragHandler,
                    IDragHandler,
                    IEndDragHandler,
                    IScrollHandler,
                    IDropHandler {
    // Points to the fixture's log. `Note` uses it unchecked, so it must be set before a frame can
    // deliver an event.
    std::vector<Received>* log = nullptr;

    void Note(const char* what, const PointerEventData& e) {
        log->push_back({std::string(what) + ":" + gameObject().name,
                        e.pointerCurrentRaycast.worldPosition, e.clickCount, e.dragging});
    }
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }
    void OnScroll(const PointerEventData& e) override {
        // Only the sign of y is kept, as part of the name, so that the log shows the direction.
        Note(e.scrollDelta.y > 0 ? "scroll+" : "scroll-", e);
    }
    void OnDrop(const PointerEventData& e) override { Note("drop", e); }
};

// Presses and clicks only, for objects that take no drag.
struct PressLog : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<Received>* log = nullptr;
    void Note(const char* what, const PointerEventData& e) {
        log->push_back({std::string(what) + ":" + gameObject().name,
                        e.pointerCurrentRaycast.worldPosition, e.clickCount, e.dragging});
    }
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
};

// A board of three road cells along x seen from straight above, and a car on the first cell.
class PointerEvents : public ::testing::Test {
protected:
    HeadlessWorld world{0.02f};
    Scene* scene = nullptr;
    std::vector<Received> log;
    // Stays empty until `SetUp` has finished the scene.
    std::optional<InputInjector> inject;
    GameObject* car = nullptr;

    void SetUp() override {
        scene = &world.Build([](Scene&) {});
        GameObject& camera = scene->CreateObject("camera");
        camera.tag = Camera::kMainCameraTag;
        // Above the middle tile, so the whole board is in view.
        camera.transform().localPosition = {kCell, 100, 0};
        camera.transform().localRotation = Quat::Euler(90, 0, 0);  // looking down, +z up on screen
        camera.AddComponent<Camera>();
        for (int i = 0; i < 3; ++i) {
            // The tiles touch at x = 6 and 18; the board covers x from -6 to 30 and z from -6 to
            // 6.
            GameObject& tile = Object("tile" + std::to_string(i), {i * kCell, 0, 0});
            tile.AddComponent<BoxCollider>().size = {kCell, 1, kCell};  // top at 0.5
        }
        car = &Object("car", {0, 0, 0});
        auto& body = car->AddComponent<BoxCollider>();
        body.size = {4, 4, 4};
        // Raised so that the box spans y 0 to 4: a ray from above meets the car before the tile
        // under it.
        body.center = {0, 2, 0};  // top at 4
        inject.emplace(world);
    }
    // Creates an object that logs all its events to the shared log. With a parent, `position` is
    // relative to that parent.
    GameObject& Object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
        GameObject& o = scene->CreateObject(name, parent);
        o.transform().localPosition = position;
        o.AddComponent<PointerLog>().log = &log;
        return o;
    }
    // Searching with `rfind` from position 0 matches only the start of an entry, so an object
    // whose own name contains "enter" would not be dropped.
    std::vector<std::string> Names(bool withMoves = true) const {
        std::vector<std::string> out;
        for (const Received& r : log)
            if (withMoves || (r.what.rfind("enter", 0) != 0 && r.what.rfind("exit", 0) != 0))
                out.push_back(r.what);
        return out;
    }
    std::vector<std::string> PressEvents() const { return Names(false); }
};

// Hit points come out of a raycast, so they are compared per axis within 0.01.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
    EXPECT_NEAR(a.z, b.z, 1e-2f);
}

}  // namespace

TEST_F(PointerEvents, ADragOverThreeCellsReachesThePressedObjectWithTheHitPointsInOrder) {
    // Presses on top of the car, then makes three moves over the tiles. The first move yields both
    // the begin and the first drag.
    inject->Drag({0, 4, 0}, {{kCell, 0.5f, 0}, {2 * kCell, 0.5f, 0}, {2 * kCell, 0.5f, 3}});

    // The car gets every drag although the pointer has left it; only the drop goes to the tile
    // below. Up comes before drop and end, and no click follows, as the release is not over the
    // car.
    EXPECT_EQ(PressEvents(),
              (std::vector<std::string>{"down:car", "begin:car", "drag:car", "drag:car", "drag:car",
                                        "up:car", "drop:tile2", "end:car"}));
    std::vector<Vec3> dragPoints;
    for (const Received& r : log)
        if (r.what == "drag:car") dragPoints.push_back(r.worldPosition);
    ASSERT_EQ(dragPoints.size(), 3u);
    // The points are those under the pointer, at the tile tops (y 0.5), not positions of the car.
    ExpectNear(dragPoints[0], {kCell, 0.5f, 0});
    ExpectNear(dragPoints[1], {2 * kCell, 0.5f, 0});
    ExpectNear(dragPoints[2], {2 * kCell, 0.5f, 3});
    // The drag is still marked as running when up arrives, so a handler can tell this release from
    // a plain one.
    for (const Received& r : log) EXPECT_TRUE(r.what != "up:car" || r.dragging);
}

TEST_F(PointerEvents, ARestingPointerUpdatesItsDragEveryFrameWithWhatIsUnderItNow) {
    inject->PressAt({0, 4, 0});
    inject->MoveTo({kCell, 0.5f, 0});
    world.Step(2);
    // The tile under the resting pointer goes; the next update sees the cell beyond it.
    scene->FindByName("tile1")->SetActive(false);
    world.Step();
    inject->Release();

    std::vector<Vec3> points;
    for (const Received& r : log)
        if (r.what == "drag:car") points.push_back(r.worldPosition);
    // One move, two resting frames and one after the tile is gone make 4; the release adds none.
    EXPECT_EQ(points.size(), 4u) << "one update for the move and one for each frame after";
    EXPECT_EQ(PressEvents().back(), "end:car");
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 3; ++i) ExpectNear(points[i], {kCell, 0.5f, 0});
    // A ray that hits nothing leaves the position at zero, yet the drag event is still sent. A
    // drag handler can't take the position for a real hit.
    EXPECT_EQ(points[3], Vec3::Zero()) << "nothing under the pointer any more";
}

TEST_F(PointerEvents, APressOnAChildWithoutHandlersReachesItsParent) {
    GameObject& tile = *scene->FindByName("tile1");
    GameObject& marker = scene->CreateObject("marker", &tile);
    marker.transform().localPosition = {0, 3, 0};
    marker.AddComponent<BoxCollider>();
    // Two levels below the tile, at world x 15, so the search for a handler has to climb past
    // `marker` as well.
    GameObject& deep = scene->CreateObject("deep", &marker);
    deep.transform().localPosition = {3, 0, 0};
    deep.AddComponent<BoxCollider>();

    inject->ClickAt({kCell, 3.5f, 0});
    inject->ClickAt({kCell + 3, 3.5f, 0});
    EXPECT_EQ(PressEvents(), (std::vector<std::string>{"down:tile1", "up:tile1", "click:tile1",
                                                       "down:tile1", "up:tile1", "click:tile1"}));
    // The event goes to the tile, but its position stays where the ray hit: on the marker at 3.5,
    // not on the tile's top at 0.5.
    ExpectNear(log.front().worldPosition, {kCell, 3.5f, 0});
}

TEST_F(PointerEvents, ClicksCountWithinAThirdOfASecondOnTheSameObject) {
    std::vector<int> counts;
    auto clickCounts = [&] {
        std::vector<int> out;
        for (const Received& r : log)
            if (r.what.rfind("click", 0) == 0) out.push_back(r.clickCount);
        return out;
    };
    inject->ClickAt({kCell, 0.5f, 0});
    inject->ClickAt({kCell, 0.5f, 0});
    inject->ClickAt({kCell, 0.5f, 2});
    // The pause is longer than the allowed gap, so the next click counts as 1 again. The third
    // click above was 2 units aside and still counted on, because it hit the same tile.
    world.RunFor(0.4f);
    inject->ClickAt({kCell, 0.5f, 0});
    inject->ClickAt({2 * kCell, 0.5f, 0});  // another object starts again
    EXPECT_EQ(clickCounts(), (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(PointerEvents, ASmallMoveStaysAClickAndALongOneADrag) {
    // Taken as a screen position so that the offsets below are in pixels, the unit of the drag
    // threshold.
    Vec2 start = inject->ToScreen({0, 4, 0});
    inject->Press(start);
    inject->Move(start + Vec2{6, 0});  // under the 10 pixel threshold
    inject->Release();
    EXPECT_EQ(PressEvents(), (std::vector<std::string>{"down:car", "up:car", "click:car"}));

    // Released back over the car, the drag ends in a click that says it was dragging.
    log.clear();
    inject->Press(start);
    inject->Move(start + Vec2{40, 0});
    // Coming back to the start does not undo the drag: the threshold was passed once, and this
    // move is the second drag event.
    inject->Move(start);
    inject->Release();
    EXPECT_EQ(PressEvents(),
              (std::vector<std::string>{"down:car", "begin:car", "drag:car", "drag:car", "up:car",
                                        "click:car", "drop:car", "end:car"}));
    // From the end the log reads end, drop, click, so the third from last is the click.
    EXPECT_TRUE(log[log.size() - 3].dragging);
}

TEST_F(PointerEvents, ADragTakenByAnotherObjectEndsThePress) {
    GameObject& button = scene->CreateObject("button", car);
    button.transform().localPosition = {0, 5, 0};
    button.AddComponent<BoxCollider>();
    button.AddComponent<PressLog>().log = &log;  // no drag handler: the car above takes the drag

    // The drag goes to the nearest object upwards that handles it, here the car. As that is not
    // the pressed button, the button gets its up when the drag begins, before the first drag
    // event, and neither a click nor a second up on release.
    inject->Drag({0, 5.5f, 0}, {{kCell, 0.5f, 0}});
    EXPECT_EQ(PressEvents(), (std::vector<std::string>{"down:button", "begin:car", "up:button",
                                                       "drag:car", "drop:tile1", "end:car"}));
}

TEST_F(PointerEvents, EnterAndExitFollowTheMouseUpAndDownTheTree) {
    GameObject& tile = *scene->FindByName("tile1");
    // World x is 9 for "left" and 15 for "right", both with their tops at 3.5, and both log for
    // themselves besides the tile.
    Object("left", {-3, 3, 0}, &tile).AddComponent<BoxCollider>();
    Object("right", {3, 3, 0}, &tile).AddComponent<BoxCollider>();

    inject->MoveTo({0, 4, 0});
    inject->MoveTo({kCell - 3, 3.5f, 0});
    inject->MoveTo({kCell + 3, 3.5f, 0});  // from child to child: the tile stays entered
    inject->MoveTo({kCell, 0.5f, 5});      // onto the tile itself
    inject->MoveTo({kCell, 0.5f, 30});     // off the board
    // Entering runs from the child up to the parent, after the old object's exit. Going from
    // "right" to the tile logs one exit only, since the tile was already entered through its
    // child.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"enter:car", "exit:car", "enter:left", "enter:tile1",
                                        "exit:left", "enter:right", "exit:right", "exit:tile1"}));
}

TEST_F(PointerEvents, ATouchEntersOnPressAndExitsOnLift) {
    // Finger 0 instead of the mouse: there is no hovering before the press, so enter comes with
    // the press and exit follows the click.
    inject->PressAt({kCell, 0.5f, 0}, PointerButton::Primary, 0);
    inject->Release(PointerButton::Primary, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"enter:tile1", "down:tile1", "up:tile1",
                                                 "click:tile1", "exit:tile1"}));
}

TEST_F(PointerEvents, ScrollGoesToTheObjectUnderTheMouse) {
    inject->MoveTo({2 * kCell, 0.5f, 0});
    // Scrolling carries no position of its own; it goes to where the last `MoveTo` left the mouse.
    inject->Scroll({0, 1});
    inject->Scroll({0, -2});
    EXPECT_EQ(PressEvents(), (std::vector<std::string>{"scroll+:tile2", "scroll-:tile2"}));
}

TEST_F(PointerEvents, TheWorldGetsNothingWhereTheUiTakesThePointer) {
    GameObject& widget = scene->CreateObject("widget");
    widget.AddComponent<PointerLog>().log = &log;
    Vec2 onCar = inject->ToScreen({0, 4, 0});
    EventSystem::Of(world.engine).SetUiRaycaster([&](Vec2 p) -> std::optional<RaycastResult> {
        if (p.x > onCar.x + 100) return std::nullopt;
        RaycastResult r;
        // Screen y grows upwards. A result without an object still takes the pointer, but leaves
        // nobody to receive the event.
        if (p.y > onCar.y) r.gameObject.Reset(&widget);  // above the car: a button; else a panel
        return r;
    });
    inject->Click(onCar + Vec2{0, 10});
    inject->Click(onCar);
    // The second click is right on the car's pixel, yet all it leaves in the log is the widget's
    // exit.
    EXPECT_EQ(Names(), (std::vector<std::string>{"enter:widget", "down:widget", "up:widget",
                                                 "click:widget", "exit:widget"}));
}

TEST_F(PointerEvents, PointerRaysSkipTriggersAndLayersOutsideTheCameraMask) {
    GameObject& area = scene->CreateObject("area");
    auto& volume = area.AddComponent<BoxCollider>();
    // Reaches up to y 5, above the tiles and the car, so every ray passes through it first. If
    // triggers counted, the log would name "area".
    volume.size = {100, 10, 100};
    volume.isTrigger = true;
    area.AddComponent<PointerLog>().log = &log;
    inject->ClickAt({kCell, 0.5f, 0});
    EXPECT_EQ(PressEvents(), (std::vector<std::string>{"down:tile1", "up:tile1", "click:tile1"}));

    log.clear();
    scene->FindByName("tile1")->layer = Layers::NameToLayer("Ignored By Pointer");
    // Inverting the mask keeps every layer but this one. The tile's collider is still there; the
    // pointer just no longer finds it.
    Camera::main(world.engine)->eventMask = ~LayerMask::GetMask({"Ignored By Pointer"});
    inject->ClickAt({kCell, 0.5f, 0});
    EXPECT_TRUE(PressEvents().empty());
}

TEST_F(PointerEvents, TwoFingersGiveTheTouchCountAndDeltasOfAPinch) {
    Input& input = Input::Of(world.engine);
    Vec2 centre{640, 360};
    inject->TouchTwo(centre - Vec2{50, 0}, centre + Vec2{50, 0});
    EXPECT_EQ(input.touchCount(), 2);
    inject->MoveTwo(centre - Vec2{60, 0}, centre + Vec2{60, 0});
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(-10, 0));
    EXPECT_EQ(input.GetTouch(1).deltaPosition, Vec2(10, 0));
    inject->LiftTwo();
    // Lifted touches remain listed as ended for a frame, so the count reaches 0 only after another
    // step.
    world.Step();
    EXPECT_EQ(input.touchCount(), 0);

    std::vector<float> spreads;
    // Records the distance between the fingers in each frame with two touches, because `Pinch`
    // runs all its frames within one call.
    struct Spread : Component {
        std::vector<float>* out = nullptr;
        void Update() override {
            Input& in = Input::Of(engine());
            if (in.touchCount() == 2)
                out->push_back((in.GetTouch(1).position - in.GetTouch(0).position).Length());
        }
    };
    scene->CreateObject("watch").AddComponent<Spread>().out = &spreads;
    inject->Pinch(centre, 100, 40, 3);
    // From 100 to 40 in 3 steps is 20 per step: 100 on touching, then 80, 60 and 40. The last 40
    // is the lifting frame, in which both touches still count.
    EXPECT_EQ(spreads, (std::vector<float>{100, 80, 60, 40, 40}));
}
