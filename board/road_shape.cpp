/*
 * Counts the road neighbours to pick the shape, then looks at which sides are set or missing to
 * pick the turn. The helpers rely on that count, so their last return is the one case left over.
 */
#include "board/road_shape.h"

namespace {

RoadShape OneNeighbour(RoadNeighbours n) {
    if (n.left) return {RoadType::End, 90};
    if (n.right) return {RoadType::End, -90};
    if (n.top) return {RoadType::End, 180};
    return {RoadType::End, 0};
}

RoadShape TwoNeighbours(RoadNeighbours n) {
    if (n.left && n.right) return {RoadType::I, 90};
    if (n.top && n.bottom) return {RoadType::I, 0};
    // The unrotated L joins right and top; turning it by -90 moves right to top and top to left.
    if (n.left && n.top) return {RoadType::L, -90};
    if (n.right && n.bottom) return {RoadType::L, 90};
    if (n.bottom && n.left) return {RoadType::L, 180};
    return {RoadType::L, 0};
}

RoadShape ThreeNeighbours(RoadNeighbours n) {
    // The unrotated T has its gap on the left, so a half turn puts the gap on the right.
    if (!n.right) return {RoadType::T, 180};
    if (!n.top) return {RoadType::T, 90};
    if (!n.bottom) return {RoadType::T, -90};
    return {RoadType::T, 0};
}

}  // namespace

RoadShape ChooseRoadShape(RoadNeighbours road) {
    int count = int(road.left) + int(road.right) + int(road.top) + int(road.bottom);
    switch (count) {
        case 0:
            return {RoadType::I, 0};
        case 1:
            return OneNeighbour(road);
        case 2:
            return TwoNeighbours(road);
        case 3:
            return ThreeNeighbours(road);
        default:
            return {RoadType::X, 0};
    }
}
