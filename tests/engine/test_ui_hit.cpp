/*
 * Checks which user interface element a screen point meets. UiTakesPointer tells whether the
 * interface claims the point at all, WidgetAt names the widget that would be pressed, and
 * ScrollViewAt names the scroll view around it. A point can be claimed without any widget to
 * press. The tests place overlapping elements through the fixture's helpers and vary order, canvas
 * sorting, clipping and group settings.
 */
#include <string>
#include <vector>

#include "test_ui_support.h"

using namespace engine;

using UiHit = UiTest;

TEST_F(UiHit, TopmostElementDecidesAndOnlyInteractableWidgetsAreReached) {
    // Children are placed relative to the panel: Lower covers x 110 to 210 and Upper 160 to 260,
    // so x 170 hits both and x 130 only Lower.
    Image& panel = Add<Image>(root(), "Panel", {100, 100}, {400, 300});
    panel.raycastTarget = true;
    Button& lower = Add<Button>(panel.gameObject(), "Lower", {10, 10}, {100, 40});
    Button& upper = Add<Button>(panel.gameObject(), "Upper", {60, 10}, {100, 40});  // overlaps
    Add<Text>(root(), "Caption", {600, 100}, {200, 40}).text = "floats over the board";

    struct Case {
        const char* where;
        Vec2 point;
        bool taken;
        Selectable* widget;
    } cases[] = {
        {"only the lower button", {130, 130}, true, &lower},
        {"both buttons: the later sibling is on top", {170, 130}, true, &upper},
        {"panel without widget", {400, 300}, true, nullptr},
        {"plain text", {650, 120}, false, nullptr},
        {"nothing", {50, 50}, false, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiTakesPointer(world.engine, c.point), c.taken) << c.where;
        EXPECT_EQ(WidgetAt(world.engine, c.point), c.widget) << c.where;
    }

    upper.interactable = false;  // still covers the lower one, but takes no press
    // A widget that is not interactable still stops the search, so the press does not fall through
    // to the button beneath it.
    EXPECT_TRUE(UiTakesPointer(world.engine, {170, 130}));
    EXPECT_EQ(WidgetAt(world.engine, {170, 130}), nullptr);
    upper.gameObject().SetActive(false);
    EXPECT_EQ(WidgetAt(world.engine, {170, 130}), &lower);
}

TEST_F(UiHit, PressOnAGraphicInsideAWidgetReachesTheWidget) {
    Button& button = Add<Button>(root(), "Button", {0, 0}, {200, 60});
    Image& icon = Add<Image>(button.gameObject(), "Icon", {10, 10}, {40, 40});
    icon.raycastTarget = true;
    // The icon is hit first but is no widget, so the search climbs to the button that contains it.
    EXPECT_EQ(WidgetAt(world.engine, {20, 20}), &button);
}

TEST_F(UiHit, HigherSortingOrderCanvasIsOnTop) {
    Button& below = Add<Button>(root(), "Below", {0, 0}, {200, 200});
    Canvas& overlay = world.engine.activeScene()->CreateObject("Overlay").AddComponent<Canvas>();
    // Sorting order decides between canvases; with -1 below, the same point goes to the root
    // canvas instead.
    overlay.sortingOrder = 1;
    Button& above = Add<Button>(overlay.gameObject(), "Above", {50, 50}, {50, 50});

    EXPECT_EQ(WidgetAt(world.engine, {60, 60}), &above);
    overlay.sortingOrder = -1;
    EXPECT_EQ(WidgetAt(world.engine, {60, 60}), &below);
}

TEST_F(UiHit, ScrollViewClipsWhatLiesOutsideIt) {
    GameObject& view = Place(root(), "View", {0, 0}, {200, 100});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = Place(view, "Content", {0, 0}, {200, 300});
    scroll.content = &RectTransform::Of(content);
    // y grows upwards and the content is 300 high in a view of 100, so the row at 250 is the top
    // one. Showing the top shifts the content by -200, which puts First at y 50 to 100 and Last at
    // -200 to -150.
    Button& first = Add<Button>(content, "First", {0, 250}, {200, 50});
    Button& last = Add<Button>(content, "Last", {0, 0}, {200, 50});
    // The step has to come before the queries, so that the scroll view has applied its starting
    // position.
    world.Step();

    // Scrolled to the top: the first row shows, the last lies below the view.
    EXPECT_EQ(WidgetAt(world.engine, {100, 80}), &first);
    EXPECT_EQ(last.ScreenRect(), (Rect{0, -200, 200, 50}));
    // The point lies inside Last's rectangle, yet it is outside the view and so counts as nothing.
    EXPECT_FALSE(UiTakesPointer(world.engine, {100, -180}));

    EXPECT_EQ(ScrollViewAt(world.engine, {100, 80}), &scroll);  // over a row of it
    EXPECT_EQ(ScrollViewAt(world.engine, {300, 80}), nullptr);
    // 0 is the bottom end: the content returns to offset 0, Last covers y 0 to 50, and y 80 falls
    // between the rows.
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_EQ(WidgetAt(world.engine, {100, 20}), &last);
    EXPECT_EQ(WidgetAt(world.engine, {100, 80}), nullptr);  // the view itself, no widget
    EXPECT_TRUE(UiTakesPointer(world.engine, {100, 80}));
}

TEST_F(UiHit, CanvasGroupsPassThePointerTurnOffInputAndFade) {
    Button& slot = Add<Button>(root(), "Slot", {0, 0}, {100, 100});
    GameObject& dragged = Place(root(), "Dragged", {20, 20}, {60, 60});
    Button& item = dragged.AddComponent<Button>();
    Text& name = Add<Text>(dragged, "Name");
    name.text = "Milk";
    CanvasGroup& group = dragged.AddComponent<CanvasGroup>();

    // The dragged object is the later sibling and covers 20 to 80 in both directions, so it hides
    // the slot at this point.
    EXPECT_EQ(WidgetAt(world.engine, {50, 50}), &item);
    group.blocksRaycasts = false;  // while it is being dragged, the slot below takes the drop
    EXPECT_EQ(WidgetAt(world.engine, {50, 50}), &slot);

    group.interactable = false;
    EXPECT_FALSE(item.Press());
    group.alpha = 0;
    EXPECT_FALSE(name.IsVisible());
    EXPECT_TRUE(VisibleTexts(*canvas).empty());
    // Disabling the group lifts its settings without resetting them: the button can be pressed
    // again and the text shows although alpha is still 0.
    group.SetEnabled(false);
    EXPECT_TRUE(item.Press());
    EXPECT_EQ(VisibleTexts(*canvas), (std::vector<std::string>{"Milk"}));
}
