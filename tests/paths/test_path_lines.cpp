/*
 * Checks the lines drawn along a car's path: one unbroken line by day, and by night only the
 * stretches that lie in lamp light. Start loads a level with one car, sets up two lamps and the
 * visualizer, and begins the round; it must run first, because it fills the pointers the other
 * helpers use. The tests then drag the car cell by cell and compare the points of its lines in
 * carLine with the expected cells.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/line_renderer.h"
#include "paths/light_source.h"
#include "paths/night_lights.h"
#include "paths/path_visualizer.h"
#include "tests/paths/path_world.h"

using namespace pathworld;

namespace {

// Lamps standing on the board.
class TestNightLights : public engine::Component, public INightLights {
public:
    std::vector<engine::Ref<LightSource>> lamps;
    // Hands out the list itself and not a copy, so lamps pushed after the component was created
    // are seen as well.
    const std::vector<engine::Ref<LightSource>>& lights() const override { return lamps; }
};

// The line is white with a given alpha, and its end has half of it. The tests can thus tell what
// comes from the template (alpha) and what from the car (red, green, blue). Alpha is captured by
// value because the function may run after this one has returned.
engine::Template LineTemplate(const char* name, float alpha) {
    return engine::Template(name, [alpha](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.startColor = {1, 1, 1, alpha};
        line.endColor = {1, 1, 1, alpha * 0.5f};
    });
}

class PathLines : public ::testing::Test {
protected:
    static constexpr std::int32_t kStart = Cell(2, 5);

    // Lamps on columns 2 and 7 of row 5 with a radius of one cell, and a night mode that holds
    // them unless the scene is to have none.
    void Start(bool night, bool withNightMode = true) {
        round.handler->enableNightMode = night;
        // The road covers columns 2 to 9 of row 5, so the car's finish on column 9 is its last
        // cell.
        round.Load(Level(Row(kStart, 8), {Path({kStart}, {Cell(9, 5)}, 2)}));
        engine::Scene& scene = *round.world.engine.activeScene();
        nightLights = &scene.CreateObject("Night").AddComponent<TestNightLights>();
        for (std::int32_t cell : {Cell(2, 5), Cell(7, 5)}) {
            engine::GameObject& lamp = scene.CreateObject("Lamp");
            lamp.transform().SetPosition(Centre(cell));
            auto& light = lamp.AddComponent<LightSource>();
            light.litRadius = 1;
            nightLights->lamps.push_back(&light);
        }
        // The templates and the night switcher are set between the two construction calls, so the
        // visualizer has them in place before the round plays.
        round.world.engine.BeginConstruction();
        visualizer = &scene.CreateObject("Paths").AddComponent<PathVisualizer>();
        visualizer->dayTemplate = LineTemplate("Day line", 0.8f);
        visualizer->nightTemplate = LineTemplate("Night line", 0.6f);
        if (withNightMode) visualizer->nightSwitcher = nightLights;
        round.world.engine.EndConstruction();
        round.Play();
    }

    // The cells a line runs through, at the line's height.
    std::vector<std::vector<engine::Vec3>> Lines() const {
        std::vector<std::vector<engine::Vec3>> points;
        // at fails for a car without an entry, so a missing line is not mistaken for an empty
        // list.
        for (const auto& line : visualizer->carLine.at(&round.CarOf(kStart)))
            points.push_back(line->points);
        return points;
    }

    static std::vector<engine::Vec3> Points(std::vector<std::int32_t> cells) {
        std::vector<engine::Vec3> points;
        for (std::int32_t cell : cells) points.push_back(Centre(cell) + engine::Vec3{0, 0.5f, 0});
        return points;
    }

    PathWorld round;
    TestNightLights* nightLights = nullptr;
    PathVisualizer* visualizer = nullptr;
};

TEST_F(PathLines, DayLineFollowsThePathInTheCarsColor) {
    Start(false);
    CarNavigator& car = round.CarOf(kStart);
    round.DragCar(car, Row(Cell(3, 5), 3));

    ASSERT_EQ(Lines().size(), 1u);
    // The drag names three cells, columns 3 to 5; the start cell comes in front of them, which
    // makes four points.
    EXPECT_EQ(Lines()[0], Points(Row(kStart, 4)));
    const engine::LineRenderer& line = *visualizer->carLine.at(&car)[0];
    EXPECT_EQ(line.startColor, (engine::Rgba{kBlue.r, kBlue.g, kBlue.b, 0.8f}));
    EXPECT_EQ(line.endColor, (engine::Rgba{kBlue.r, kBlue.g, kBlue.b, 0.4f}));

    // Dragging onto the cell before the last shortens the path instead of extending it: columns 2,
    // 3 and 4 remain.
    round.DragCar(car, {Cell(4, 5)});  // one step back
    EXPECT_EQ(Lines()[0], Points(Row(kStart, 3)));
}

TEST_F(PathLines, NightPathLeavingTheLightAndComingBackIsTwoLines) {
    Start(true);
    CarNavigator& car = round.CarOf(kStart);

    // Lit: columns 1-3 and 6-8; the path runs from column 2 to 7.
    round.DragCar(car, Row(Cell(3, 5), 5));
    // The path covers columns 2 to 7. Columns 4 and 5 are dark, which splits it into 2-3 and 6-7.
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0], Points(Row(kStart, 2)));
    EXPECT_EQ(Lines()[1], Points(Row(Cell(6, 5), 2)));
    EXPECT_EQ(visualizer->carLine.at(&car)[1]->startColor,
              (engine::Rgba{kBlue.r, kBlue.g, kBlue.b, 0.6f}));

    round.DragCar(car, {Cell(6, 5), Cell(5, 5), Cell(4, 5), Cell(3, 5)});
    // The path is back to columns 2 and 3, yet the list still holds two lines: the second one
    // stays and only loses its points. Code that counts lines must allow for empty ones.
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0], Points(Row(kStart, 2)));
    EXPECT_TRUE(Lines()[1].empty());
}

TEST_F(PathLines, LitCellsSpanEachLampsRadius) {
    Start(true);
    round.DragCar(round.CarOf(kStart), {Cell(3, 5)});

    PositionSet expected;
    // A radius of 1 takes in the diagonal cells too, so each lamp lights a block of 3 by 3 around
    // it, 18 cells in all.
    for (int column : {1, 2, 3, 6, 7, 8})
        for (int row : {4, 5, 6}) expected.insert(Centre(Cell(column, row)));
    EXPECT_EQ(visualizer->litSquares, expected);
}

TEST_F(PathLines, NightWithoutANightModeInTheSceneDrawsAsByDay) {
    Start(true, false);
    round.DragCar(round.CarOf(kStart), Row(Cell(3, 5), 5));

    ASSERT_EQ(Lines().size(), 1u);
    // The dark columns 4 and 5 are included: without a night switcher the lamps do not cut the
    // line, although night mode is enabled.
    EXPECT_EQ(Lines()[0], Points(Row(kStart, 6)));
}

}  // namespace
