/*
 * Checks the markers a MoveUIHandler puts up where a car was refused a step. The fixture loads a
 * one-row road, adds a canvas with a root for the markers, wires the handler to that root and a
 * template, and then starts the round. Tests refuse steps through real drags or by calling
 * DeclineMove directly, and read the outcome from the root's children and from moveUIs, which is
 * keyed by the refused cell's world position.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "paths/move_ui_handler.h"
#include "tests/paths/path_world.h"

using namespace pathworld;

namespace {

class RefusedSteps : public ::testing::Test {
protected:
    static constexpr std::int32_t kStart = Cell(4, 5);

    RefusedSteps() {
        // A road of three cells across, with nothing above or below the middle one.
        round.Load(Level(Row(Cell(3, 5), 3), {Path({kStart}, {Cell(5, 5)})}));
        engine::Scene& scene = *round.world.engine.activeScene();
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        markerRoot = &canvas.CreateChild("Markers");
        engine::RectTransform::Of(*markerRoot).StretchOverParent();
        // The root and the template are set before EndConstruction, so the handler is fully wired
        // when the round starts.
        round.world.engine.BeginConstruction();
        markers = &scene.CreateObject("Refused steps").AddComponent<MoveUIHandler>();
        markers->root = markerRoot;
        markers->falseMoveTemplate = engine::Template("Marker", [](engine::GameObject& root) {
            engine::RectTransform::Of(root).sizeDelta = {40, 40};
            root.AddComponent<engine::Image>();
        });
        round.world.engine.EndConstruction();
        round.Play();
    }

    CarNavigator& car() const { return round.CarOf(kStart); }
    void Refuse(std::int32_t cell) const {
        markers->DeclineMove(&car(), Centre(kStart), Centre(cell));
    }

    PathWorld round;
    engine::GameObject* markerRoot = nullptr;
    MoveUIHandler* markers = nullptr;
};

TEST_F(RefusedSteps, EachRefusedCellGetsOneMarkerWhereItIsSeen) {
    round.DragCar(car(), {Cell(4, 6)});
    // Repeats the first refusal: three drags in all must leave two markers, one for each distinct
    // cell.
    round.DragCar(car(), {Cell(4, 6)});
    round.DragCar(car(), {Cell(4, 4)});

    ASSERT_EQ(markerRoot->childCount(), 2u);
    ASSERT_EQ(markers->moveUIs.size(), 2u);
    const engine::Camera& eye = *engine::Camera::main(round.world.engine);
    for (std::int32_t cell : {Cell(4, 6), Cell(4, 4)}) {
        const engine::Vec3 seen = eye.WorldToScreenPoint(Centre(cell));
        const engine::Vec2 centre =
            engine::ScreenRectOf(*markers->moveUIs.at(Centre(cell))).center();
        EXPECT_NEAR(centre.x, seen.x, 0.01f);
        EXPECT_NEAR(centre.y, seen.y, 0.01f);
    }
}

TEST_F(RefusedSteps, MarkersGoTogetherAWhileAfterTheLastNewOne) {
    Refuse(Cell(4, 6));
    round.world.RunFor(1.5f);
    Refuse(Cell(4, 4));
    round.world.RunFor(1.5f);
    Refuse(Cell(4, 4));  // a cell already marked keeps the timer as it is
    EXPECT_EQ(markerRoot->childCount(), 2u);

    // This brings the clock to 3.6 s: 2.1 s after the second marker appeared but only 0.6 s after
    // the repeat. If the repeat restarted the timer, both markers would still be up here.
    round.world.RunFor(0.6f);
    EXPECT_EQ(markerRoot->childCount(), 0u);
    EXPECT_TRUE(markers->moveUIs.empty());
}

TEST_F(RefusedSteps, DisabledHandlerMarksNothing) {
    markers->SetEnabled(false);
    Refuse(Cell(4, 6));

    EXPECT_EQ(markerRoot->childCount(), 0u);
}

}  // namespace
