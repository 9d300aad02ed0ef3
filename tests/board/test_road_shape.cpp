/*
 * Checks ChooseRoadShape in two ways. A table row gives the road neighbours as letters, with the
 * type and rotation expected for them. The test then turns the openings of the chosen template by
 * the chosen rotation and compares the sides they reach with the row's letters, so a rotation that
 * is wrong in both the row and the function still fails when the tile has neighbours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/road_shape.h"
#include "engine/math.h"

namespace {

struct ShapeCase {
    const char* road;  // neighbours that are road: l, r, t, b
    RoadType type;
    float rotation;
};

// The braces fill RoadNeighbours by position, so the order l, r, t, b must match the order of its
// members.
RoadNeighbours Parse(const std::string& road) {
    return {road.find('l') != std::string::npos, road.find('r') != std::string::npos,
            road.find('t') != std::string::npos, road.find('b') != std::string::npos};
}

// The sides each unrotated template opens to, as modelled.
std::vector<engine::Vec3> ModelOpenings(RoadType type) {
    using engine::Vec3;
    switch (type) {
        case RoadType::I:
            return {Vec3::Forward(), Vec3::Back()};
        case RoadType::End:
            return {Vec3::Back()};
        case RoadType::L:
            return {Vec3::Right(), Vec3::Forward()};
        case RoadType::T:
            return {Vec3::Right(), Vec3::Forward(), Vec3::Back()};
        case RoadType::X:
            return {Vec3::Right(), Vec3::Left(), Vec3::Forward(), Vec3::Back()};
    }
    return {};
}

// Rounding brings each axis to -1, 0 or 1 before its sign is read, because a turned vector carries
// small float errors. For L at 90, right turns to back (b) and forward turns to right (r), and the
// ordered set gives "br".
std::string SidesAfterTurn(RoadShape shape) {
    std::set<char> sides;
    for (engine::Vec3 side : ModelOpenings(shape.type)) {
        engine::Vec3 turned = engine::Quat::Euler(0, shape.rotation, 0) * side;
        if (std::round(turned.x) < 0) sides.insert('l');
        if (std::round(turned.x) > 0) sides.insert('r');
        if (std::round(turned.z) > 0) sides.insert('t');
        if (std::round(turned.z) < 0) sides.insert('b');
    }
    return {sides.begin(), sides.end()};
}

class RoadShapeTable : public testing::TestWithParam<ShapeCase> {};

}  // namespace

TEST_P(RoadShapeTable, NeighboursGiveShapeAndRotation) {
    const ShapeCase& c = GetParam();
    RoadShape shape = ChooseRoadShape(Parse(c.road));
    EXPECT_EQ(shape.type, c.type);
    EXPECT_EQ(shape.rotation, c.rotation);

    // The turned template opens exactly toward its road neighbours (a lone tile has none).
    std::string expected = c.road;
    std::sort(expected.begin(), expected.end());
    // A lone tile gets I, whose openings would give "bt" and not the empty string.
    if (!expected.empty()) {
        EXPECT_EQ(SidesAfterTurn(shape), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCombination, RoadShapeTable,
    testing::Values(ShapeCase{"", RoadType::I, 0}, ShapeCase{"b", RoadType::End, 0},
                    ShapeCase{"t", RoadType::End, 180}, ShapeCase{"l", RoadType::End, 90},
                    ShapeCase{"r", RoadType::End, -90}, ShapeCase{"lr", RoadType::I, 90},
                    ShapeCase{"tb", RoadType::I, 0}, ShapeCase{"lt", RoadType::L, -90},
                    ShapeCase{"rb", RoadType::L, 90}, ShapeCase{"lb", RoadType::L, 180},
                    ShapeCase{"rt", RoadType::L, 0}, ShapeCase{"ltb", RoadType::T, 180},
                    ShapeCase{"lrb", RoadType::T, 90}, ShapeCase{"lrt", RoadType::T, -90},
                    ShapeCase{"rtb", RoadType::T, 0}, ShapeCase{"lrtb", RoadType::X, 0}));
