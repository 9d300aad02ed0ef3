/*
 * Builds the board's tiles out of boxes and arcs, with one MeshBuilder per tile. RoadTileMesh lays
 * a slab and picks the straight, corner or dead-end builder; these draw on small helpers that
 * place parts by side, all resting on SideBox. The bridge makes its own ground, because the stream
 * cuts through the slab. Layers are kept apart by height: grass ends just below the road surface,
 * markings lie just above it, and kerbs rise over both.
 */
#include "models/board_models.h"

#include <array>

#include "engine/assets/mesh_builder.h"
#include "models/palette.h"

namespace models {

using namespace engine;

namespace {

using namespace palette;

constexpr float kHalf = 5.9f;      // tiles stop short of the cell edge: neighbours show a seam
constexpr float kRoadHalf = 3.0f;  // the road is 6 wide
constexpr float kKerbWidth = 0.45f;
// The grass top lies 0.06 below the road surface, so the slab running under the whole tile does
// not show through the asphalt. The asphalt's bottom at -0.2 reaches into the grass and leaves no
// gap.
constexpr float kSlabBottom = -1.0f;
constexpr float kGrassBottom = -0.35f;
constexpr float kGrassTop = -0.06f;
constexpr float kAsphaltBottom = -0.2f;  // the asphalt's top is the road surface, 0
constexpr float kKerbTop = 0.16f;
constexpr float kMarkTop = 0.02f;

// The values index Openings, and StraightRoad casts 0 to 3 back to a Side, so the order must match
// the rows in OpeningsOf.
enum Side { PlusX, MinusX, PlusZ, MinusZ };
using Openings = std::array<bool, 4>;

// A box laid along a side: `a` is the distance from the centre toward the side, `c` the
// coordinate across it (z for the x sides, x for the z sides).
void SideBox(MeshBuilder& b, Side side, float a0, float a1, float c0, float c1, float y0, float y1,
             Rgba color) {
    // The sign mirrors `a` for the minus sides, while `c` stays as given. MinusZ with a from 3 to
    // 5.9 and c from -3 to 3 gives a centre z of -4.45 and a size of 6 by 2.9. The lower bound
    // comes first in each pair, or the size turns negative.
    float sign = (side == PlusX || side == PlusZ) ? 1.0f : -1.0f;
    float along = sign * (a0 + a1) * 0.5f, alongSize = a1 - a0;
    float across = (c0 + c1) * 0.5f, acrossSize = c1 - c0;
    Vec3 center = (side == PlusX || side == MinusX) ? Vec3(along, (y0 + y1) * 0.5f, across)
                                                    : Vec3(across, (y0 + y1) * 0.5f, along);
    Vec3 size = (side == PlusX || side == MinusX) ? Vec3(alongSize, y1 - y0, acrossSize)
                                                  : Vec3(acrossSize, y1 - y0, alongSize);
    b.Box(center, size, color);
}

void Slab(MeshBuilder& b, Rgba grass) {
    b.Box({0, (kSlabBottom + kGrassBottom) * 0.5f, 0},
          {2 * kHalf, kGrassBottom - kSlabBottom, 2 * kHalf}, kEarth);
    b.Box({0, (kGrassBottom + kGrassTop) * 0.5f, 0},
          {2 * kHalf, kGrassTop - kGrassBottom, 2 * kHalf}, grass);
}

void Asphalt(MeshBuilder& b, Side side, float a0, float a1, Rgba color) {
    SideBox(b, side, a0, a1, -kRoadHalf, kRoadHalf, kAsphaltBottom, 0, color);
}

void Kerbs(MeshBuilder& b, Side side, float a0, float a1) {
    SideBox(b, side, a0, a1, kRoadHalf, kRoadHalf + kKerbWidth, kAsphaltBottom, kKerbTop, kKerb);
    SideBox(b, side, a0, a1, -kRoadHalf - kKerbWidth, -kRoadHalf, kAsphaltBottom, kKerbTop, kKerb);
}

// Dashes 1.5 long every 3 units, so straight roads line up across tiles.
void CentreDash(MeshBuilder& b, Side side, float centre) {
    SideBox(b, side, centre - 0.75f, centre + 0.75f, -0.12f, 0.12f, 0, kMarkTop, kMarking);
}

// Five stripes 0.7 wide with gaps of 0.45; the outermost ends at 2 * 1.15 + 0.35 = 2.65, inside
// the road's half width of 3.
void Zebra(MeshBuilder& b, Side side, float a0, float a1) {
    for (int k = -2; k <= 2; ++k)
        SideBox(b, side, a0, a1, k * 1.15f - 0.35f, k * 1.15f + 0.35f, 0, kMarkTop, kMarking);
}

Openings OpeningsOf(RoadType shape) {
    switch (shape) {
        case RoadType::I:
            return {false, false, true, true};
        case RoadType::L:
            return {true, false, true, false};
        case RoadType::T:
            return {true, false, true, true};
        case RoadType::X:
            return {true, true, true, true};
        case RoadType::End:
            return {false, false, false, true};
    }
    return {};
}

// I, T and X: a centre square with an arm toward every open side.
void StraightRoad(MeshBuilder& b, RoadType shape, bool zebra, Rgba asphalt) {
    Openings open = OpeningsOf(shape);
    b.Box({0, kAsphaltBottom * 0.5f, 0}, {2 * kRoadHalf, -kAsphaltBottom, 2 * kRoadHalf}, asphalt);
    for (int s = 0; s < 4; ++s) {
        Side side = static_cast<Side>(s);
        if (!open[s]) {
            // The closing kerb is longer than the road is wide by a kerb width at both ends,
            // reaching 3.45, so it joins the kerbs of the neighbouring arms at the corners.
            SideBox(b, side, kRoadHalf, kRoadHalf + kKerbWidth, -kRoadHalf - kKerbWidth,
                    kRoadHalf + kKerbWidth, kAsphaltBottom, kKerbTop, kKerb);
            continue;
        }
        Asphalt(b, side, kRoadHalf, kHalf, asphalt);
        Kerbs(b, side, kRoadHalf, kHalf);
        // Dashes at 1.5 and 4.5 cover 0.75 to 2.25 and 3.75 to 5.25. The next tile's begin 6.75
        // from this centre, so the gap of 1.5 carries on over the seam. With a crossing the inner
        // pair is left out, as the stripes reach to 0.8.
        if (shape == RoadType::I) {
            if (!zebra) CentreDash(b, side, 1.5f);
            CentreDash(b, side, 4.5f);
        } else if (zebra) {
            Zebra(b, side, 3.7f, 5.3f);
        } else {
            CentreDash(b, side, 4.5f);
        }
    }
    // A negative a0 lets one call span the tile's centre, from z = -0.8 to 0.8.
    if (shape == RoadType::I && zebra) Zebra(b, PlusZ, -0.8f, 0.8f);
}

// A dead end coming from -z, closed by a round cap.
void EndRoad(MeshBuilder& b, bool zebra, Rgba asphalt) {
    Asphalt(b, MinusZ, 0, kHalf, asphalt);
    Kerbs(b, MinusZ, 0, kHalf);
    // Angles run from +x towards +z, so 0 to 180 covers the half away from the arm.
    b.Arc({}, 0, kRoadHalf, 0, 180, kAsphaltBottom, 0, asphalt, 12);
    b.Arc({}, kRoadHalf, kRoadHalf + kKerbWidth, 0, 180, kAsphaltBottom, kKerbTop, kKerb, 12);
    CentreDash(b, MinusZ, 4.5f);
    if (zebra) {
        SideBox(b, MinusZ, 0.1f, 0.5f, -kRoadHalf, kRoadHalf, 0, kMarkTop, kMarking);  // stop line
    } else {
        CentreDash(b, MinusZ, 1.5f);
    }
}

// A quarter circle round the (+x, +z) corner, joining those two sides.
void CornerRoad(MeshBuilder& b, bool edgeLines, Rgba asphalt) {
    Vec3 corner{kHalf, 0, kHalf};
    // Measured from the corner, the road's middle has radius kHalf, which meets both sides at
    // their midpoints, where the arms of neighbouring tiles arrive. The edges come to 2.9 and 8.9.
    float inner = kHalf - kRoadHalf, outer = kHalf + kRoadHalf;
    b.Arc(corner, inner, outer, 180, 270, kAsphaltBottom, 0, asphalt, 16);
    b.Arc(corner, inner - kKerbWidth, inner, 180, 270, kAsphaltBottom, kKerbTop, kKerb, 8);
    b.Arc(corner, outer, outer + kKerbWidth, 180, 270, kAsphaltBottom, kKerbTop, kKerb, 16);
    // At radius 5.9, 14 degrees make a dash of about 1.44, close to the 1.5 of straight roads.
    for (float mid : {195.0f, 225.0f, 255.0f})
        b.Arc(corner, kHalf - 0.12f, kHalf + 0.12f, mid - 7, mid + 7, 0, kMarkTop, kMarking, 3);
    if (!edgeLines) return;
    b.Arc(corner, inner + 0.3f, inner + 0.5f, 180, 270, 0, kMarkTop, kMarking, 8);
    b.Arc(corner, outer - 0.5f, outer - 0.3f, 180, 270, 0, kMarkTop, kMarking, 16);
}

// Tufts of grass (and flowers) at fixed spots, so every grass cell of a variant looks alike.
void Tufts(MeshBuilder& b, bool flowers) {
    static constexpr std::array<Vec2, 9> kSpots{{{-4.2f, -3.6f},
                                                 {3.9f, -4.4f},
                                                 {-1.5f, 4.3f},
                                                 {4.6f, 2.2f},
                                                 {-4.6f, 1.4f},
                                                 {1.2f, -1.8f},
                                                 {-2.4f, -0.6f},
                                                 {2.6f, 4.5f},
                                                 {0.3f, 2.4f}}};
    static constexpr std::array<Rgba, 3> kFlowers{
        {{0.98f, 0.95f, 0.9f}, {0.98f, 0.84f, 0.25f}, {0.92f, 0.45f, 0.62f}}};
    int i = 0;
    for (Vec2 spot : kSpots) {
        ++i;
        b.Frustum({spot.x, kGrassTop, spot.y}, 0.3f, 0, 0.55f, kGrassDark, 5);
        // `i` counts from 1, so spots 2, 4, 6 and 8 get a flower, in colors 2, 1, 0 and 2.
        if (flowers && i % 2 == 0)
            b.Box({spot.x + 0.5f, kGrassTop + 0.12f, spot.y + 0.3f}, {0.22f, 0.24f, 0.22f},
                  kFlowers[i % kFlowers.size()]);
    }
}

}  // namespace

std::shared_ptr<Mesh> RoadTileMesh(RoadType shape, int variant) {
    // Variants wrap: 2 is plain again and 3 is worn.
    bool second = variant % kRoadVariants == 1;
    Rgba asphalt = second ? kAsphaltWorn : kAsphalt;
    const char* names[] = {"Road I", "Road L", "Road T", "Road X", "Road End"};
    // The names are indexed by the enum's value, so RoadType must keep the order I, L, T, X, End
    // from 0.
    MeshBuilder b(names[static_cast<int>(shape)]);
    Slab(b, kGrass);
    switch (shape) {
        case RoadType::L:
            CornerRoad(b, second, asphalt);
            break;
        case RoadType::End:
            EndRoad(b, second, asphalt);
            break;
        default:
            StraightRoad(b, shape, second, asphalt);
            break;
    }
    return b.Build();
}

std::shared_ptr<Mesh> BridgeTileMesh(int variant) {
    constexpr float kBank = 3.6f;  // the stream runs along x between z = -kBank and +kBank
    constexpr float kWaterTop = -0.9f;
    MeshBuilder b("Bridge");
    for (Side side : {PlusZ, MinusZ}) {
        SideBox(b, side, kBank, kHalf, -kHalf, kHalf, kSlabBottom, kGrassBottom, kEarth);
        SideBox(b, side, kBank, kHalf, -kHalf, kHalf, kGrassBottom, kGrassTop, kGrass);
    }
    b.Box({0, (kSlabBottom + kWaterTop) * 0.5f, 0}, {2 * kHalf, kWaterTop - kSlabBottom, 2 * kBank},
          kWater);
    // Deck over the whole cell, with a thicker span above the water.
    b.Box({0, kAsphaltBottom * 0.5f, 0}, {2 * kRoadHalf, -kAsphaltBottom, 2 * kHalf}, kAsphalt);
    // The span fills -0.6 to -0.2, right under the deck and 0.3 above the water, and reaches 0.3
    // into either bank.
    b.Box({0, -0.4f, 0}, {2 * kRoadHalf + 1.2f, 0.4f, 2 * kBank + 0.6f}, kStone);
    for (float x : {-1.0f, 1.0f}) {
        float inner = x * (kRoadHalf + kKerbWidth * 0.5f);
        if (variant % kBridgeVariants == 0) {
            b.Box({inner, 0.3f, 0}, {kKerbWidth + 0.2f, 0.9f, 2 * kBank + 1.6f}, kStone);
        } else {
            b.Box({inner, 0.85f, 0}, {0.18f, 0.14f, 2 * kBank + 1.6f}, kWood);
            // Posts stand at -4.2, -2.8 and so on to 4.2; the limit of 4.3 leaves room for
            // rounding in the repeated addition.
            for (float z = -kBank - 0.6f; z <= kBank + 0.7f; z += 1.4f)
                b.Box({inner, 0.45f, z}, {0.22f, 0.9f, 0.22f}, kWood);
        }
        // Kerbs begin at 4.4, where the parapet or rail ends. The additions keep the lower bound
        // first on both sides: -3.45 to -3, and 3 to 3.45.
        for (Side side : {PlusZ, MinusZ})
            SideBox(b, side, kBank + 0.8f, kHalf, x * kRoadHalf + (x > 0 ? 0 : -kKerbWidth),
                    x * kRoadHalf + (x > 0 ? kKerbWidth : 0), kAsphaltBottom, kKerbTop, kKerb);
    }
    for (Side side : {PlusZ, MinusZ}) {
        CentreDash(b, side, 1.5f);
        CentreDash(b, side, 4.5f);
    }
    return b.Build();
}

std::shared_ptr<Mesh> GrassTileMesh(int variant) {
    MeshBuilder b("Grass");
    Slab(b, kGrass);
    Tufts(b, variant % kGrassVariants == 1);
    return b.Build();
}

}  // namespace models
