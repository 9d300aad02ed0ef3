/*
 * Sends pointer moves, presses and wheel steps through the input injector and checks which object
 * reacts. SetUp puts a button between the pointer and a clickable box in the world, so two
 * counters show who received a click at the middle of the screen, (640, 360). Tests of other
 * widgets add them to the same canvas, and either switch the button off or place the widget where
 * the button does not cover it.
 */
#include <vector>

#include "engine/camera.h"
#include "engine/input/input_injector.h"
#include "engine/physics/collider.h"
#include "test_ui_support.h"

using namespace engine;

namespace {

struct WorldClicks : Component, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// A button over the middle of the screen, where the camera sees a clickable box.
class UiInput : public UiTest {
protected:
    // The base SetUp must run first, because it builds the world and the canvas that activeScene()
    // and root() rely on. The button spans 540 to 740 across and 310 to 410 up, so its centre is
    // the same screen point at which the camera, 10 units in front of the origin, sees the box.
    void SetUp() override {
        UiTest::SetUp();
        Scene& scene = *world.engine.activeScene();
        GameObject& eye = scene.CreateObject("Camera");
        eye.tag = Camera::kMainCameraTag;
        eye.transform().localPosition = {0, 0, -10};
        eye.AddComponent<Camera>();
        GameObject& box = scene.CreateObject("Box");
        box.AddComponent<BoxCollider>().size = {2, 2, 2};
        board = &box.AddComponent<WorldClicks>();
        button = &Add<Button>(root(), "Button", {540, 310}, {200, 100});
        button->onClick.Add([this] { ++buttonClicks; });
    }

    InputInjector input{world};
    WorldClicks* board = nullptr;
    Button* button = nullptr;
    int buttonClicks = 0;
};

}  // namespace

TEST_F(UiInput, UiTakesThePointerBeforeTheWorld) {
    input.Click({640, 360});
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(board->clicks, 0);

    button->interactable = false;  // still over the board: it keeps the click from it
    input.Click({640, 360});
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(board->clicks, 0);

    button->gameObject().SetActive(false);
    input.Click({640, 360});
    EXPECT_EQ(board->clicks, 1);
}

TEST_F(UiInput, PressThatLeavesTheButtonIsNoClickAndHoverIsTracked) {
    input.Move({640, 360});
    EXPECT_TRUE(button->isHovered());
    input.Press({640, 360});
    EXPECT_TRUE(button->isPressed());
    // The pointer leaves the button while it is still held, so the release lands elsewhere and
    // must clear both states without counting a click.
    input.Move({100, 100});
    input.Release();
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(buttonClicks, 0);
}

TEST_F(UiInput, SliderFollowsThePressAndTheDrag) {
    button->gameObject().SetActive(false);
    Slider& slider = Add<Slider>(root(), "Volume", {100, 100}, {400, 20});
    // The value is the pointer's place along the slider's width: (200 - 100) / 400 = 0.25, and
    // after the move (400 - 100) / 400 = 0.75.
    input.Press({200, 110});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    input.Move({400, 115});
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    input.Move({900, 300});  // the drag stays with the slider beyond its ends
    EXPECT_FLOAT_EQ(slider.value(), 1);
    input.Release();
}

TEST_F(UiInput, WheelAndDragScrollTheViewUnderThePointer) {
    GameObject& view = Place(root(), "View", {0, 0}, {200, 100});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &RectTransform::Of(Place(view, "Content", {0, 0}, {200, 500}));
    scroll.scrollSensitivity = 40;
    world.Step();

    input.Move({100, 50});
    // One wheel step covers 40 of the 500 - 100 = 400 units that do not fit into the view, so the
    // position goes from 1 at the top to 1 - 40 / 400 = 0.9.
    input.Scroll({0, -1});
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.9f);
    input.Press({100, 20});
    input.Move({100, 60});
    input.Move({100, 100});  // 80 units up past the drag threshold: 80 of 400 further down
    input.Release();
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.7f);
}

TEST_F(UiInput, OpenDropdownListTakesEveryClick) {
    Dropdown& languages = Add<Dropdown>(root(), "Languages", {540, 500}, {200, 30});
    languages.AddOptions({"English", "Deutsch", "Slovensky"});
    int changes = 0;
    languages.onValueChanged.Add([&](int) { ++changes; });

    input.Click({640, 515});
    ASSERT_TRUE(languages.IsExpanded());
    // Rows of 30 units hang from the field's lower edge at 500, so the third one starts at 500 - 3
    // * 30 = 410, exactly where the button ends.
    EXPECT_EQ(languages.OptionRect(2), (Rect{540, 410, 200, 30}));
    input.Click({640, 360});  // on the button below the list: it only closes the list
    EXPECT_FALSE(languages.IsExpanded());
    EXPECT_EQ(buttonClicks, 0);

    input.Click({640, 515});
    input.Click({640, 425});  // the third row
    EXPECT_EQ(languages.value(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(languages.IsExpanded());
}
