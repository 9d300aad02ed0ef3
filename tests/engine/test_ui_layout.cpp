/*
 * Checks how anchors, pivot, offset and size turn into a screen rectangle, measured from the
 * bottom-left corner with y growing upwards. The expected numbers assume a screen of 1280 x 720,
 * at which one canvas unit is one pixel, until a test calls SetScreen. Rects and scale factors are
 * read straight after the fields are set, with no frame in between.
 */
#include <cmath>

#include "test_ui_support.h"

using namespace engine;

namespace {

class UiLayout : public UiTest {
protected:
    RectTransform& AddRect(GameObject& parent, const char* name) {
        return RectTransform::Of(parent.CreateChild(name));
    }
};

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

}  // namespace

TEST_F(UiLayout, AnchorsPivotAndOffsetsPlaceTheRectInTheScreen) {
    // The size is the span between the anchors plus sizeDelta, and the pivot sits at its share of
    // that span plus anchoredPosition. For the left column the size is 300 x (720 - 10) = 300 x
    // 710 and the pivot, its top left corner, is at (20, 720 - 5), so the bottom edge is at 715 -
    // 710 = 5.
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {590, 335, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610, 200, 100}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20, 1260, 680}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {0, 10, 1280, 80}},
        {"left column, pivot at its top",
         {0, 0},
         {0, 1},
         {0, 1},
         {20, -5},
         {300, -10},
         {20, 5, 300, 710}},
    };
    for (const LayoutCase& c : cases) {
        RectTransform& rt = AddRect(canvas->gameObject(), c.name);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt.ScreenRect(), c.expected) << c.name;
    }
}

TEST_F(UiLayout, ChildrenLayOutInTheirParentsRectAndPlainObjectsCoverTheirParent) {
    RectTransform& panel = AddRect(canvas->gameObject(), "Panel");
    panel.anchorMin = panel.anchorMax = {0, 0};
    panel.pivot = {0, 0};
    panel.anchoredPosition = {100, 100};
    panel.sizeDelta = {400, 200};
    GameObject& plain = panel.gameObject().CreateChild("Plain");  // no rect transform
    RectTransform& label = AddRect(plain, "Label");
    // The anchors follow the top edge of the plain object, which covers the panel up to y = 300.
    // The label is 400 - 20 = 380 wide and hangs 30 down from there, which puts its corner at
    // (110, 270).
    label.anchorMin = {0, 1};
    label.anchorMax = {1, 1};
    label.pivot = {0.5f, 1};
    label.sizeDelta = {-20, 30};

    EXPECT_EQ(ScreenRectOf(plain), (Rect{100, 100, 400, 200}));
    EXPECT_EQ(label.ScreenRect(), (Rect{110, 270, 380, 30}));
}

TEST_F(UiLayout, CanvasScalesItsUnitsWithTheScreen) {
    RectTransform& box = AddRect(canvas->gameObject(), "Box");
    box.sizeDelta = {100, 50};
    box.anchoredPosition = {10, 0};

    SetScreen(2560, 1440);  // twice the reference resolution
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    // Offset and size both double: the centre is at 1280 + 2 * 10 = 1300, and half of the 200
    // pixels to its left is 1200.
    EXPECT_EQ(box.ScreenRect(), (Rect{1200, 670, 200, 100}));

    SetScreen(1280, 1440);  // as wide as the reference, twice as high
    // Width asks for scale 1 and height for scale 2. Halfway between them is the geometric mean,
    // sqrt(1 * 2), and not 1.5.
    const std::pair<float, float> matches[] = {{0, 1}, {1, 2}, {0.5f, std::sqrt(2.0f)}};
    for (auto [match, scale] : matches) {
        canvas->matchWidthOrHeight = match;
        EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-5f) << "match " << match;
    }

    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
}

TEST_F(UiLayout, SetScreenPositionPutsThePivotOnTheScreenPoint) {
    SetScreen(2560, 1440);
    RectTransform& marker = AddRect(canvas->gameObject(), "Marker");
    marker.anchorMin = marker.anchorMax = {0, 0};
    marker.pivot = {0.5f, 0};
    marker.sizeDelta = {20, 40};

    marker.SetScreenPosition({300, 200});
    EXPECT_EQ(marker.ScreenRect(), (Rect{280, 200, 40, 80}));
    EXPECT_EQ(marker.anchoredPosition, (Vec2{150, 100}));  // canvas units at scale 2
}
