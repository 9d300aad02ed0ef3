/*
 * Builds the scenery beside the roads: five kinds of plant, rocks and houses, each from a handful
 * of simple solids in one MeshBuilder. Trunks end inside their crowns, so the joints show no gap.
 * Seeds are constants or come from the variant, so repeated calls ask for the same shapes.
 */
#include "models/prop_models.h"

#include <array>

#include "engine/assets/mesh_builder.h"
#include "models/palette.h"

namespace models {

using namespace engine;

namespace {

using namespace palette;

constexpr Rgba kLeaf{0.27f, 0.55f, 0.24f};
constexpr Rgba kNeedle{0.16f, 0.4f, 0.24f};
constexpr Rgba kBirchLeaf{0.52f, 0.72f, 0.3f};
constexpr Rgba kBirchBark{0.92f, 0.91f, 0.86f};

void Pine(MeshBuilder& b) {
    b.Cylinder({}, 0.35f, 1.4f, kBark, 6);
    // The cones overlap: the first spans 1.1 to 3.7 and the second starts at 2.4. Shade factors
    // above 1 lighten, here by 8 and 16 percent of the way to white.
    b.Frustum({0, 1.1f, 0}, 2.2f, 0, 2.6f, kNeedle, 7);
    b.Frustum({0, 2.4f, 0}, 1.75f, 0, 2.3f, Shade(kNeedle, 1.08f), 7);
    b.Frustum({0, 3.6f, 0}, 1.25f, 0, 2.1f, Shade(kNeedle, 1.16f), 7);
}

void Oak(MeshBuilder& b) {
    b.Frustum({}, 0.5f, 0.35f, 2.2f, kBark, 6);
    // The trunk ends at 2.2, inside the crown, whose lowest point is about 1.8. The last number is
    // the seed; it differs from blob to blob so that they do not repeat one another.
    b.Ellipsoid({0, 3.6f, 0}, {2.2f, 1.8f, 2.2f}, kLeaf, 5, 7, 0.12f, 11);
    b.Ellipsoid({1.1f, 4.4f, 0.5f}, {1.3f, 1.1f, 1.3f}, Shade(kLeaf, 1.1f), 4, 6, 0.1f, 12);
    b.Ellipsoid({-0.9f, 4.2f, -0.7f}, {1.2f, 1.0f, 1.2f}, Shade(kLeaf, 0.9f), 4, 6, 0.1f, 13);
}

void Birch(MeshBuilder& b) {
    b.Cylinder({}, 0.25f, 3.4f, kBirchBark, 6);
    // The bands are 0.02 larger in radius than the trunk, or they would vanish inside it.
    for (float y : {0.8f, 1.7f, 2.6f}) b.Cylinder({0, y, 0}, 0.27f, 0.12f, kRubber, 6);
    b.Ellipsoid({0, 4.3f, 0}, {1.4f, 2.0f, 1.4f}, kBirchLeaf, 5, 7, 0.12f, 21);
}

void Poplar(MeshBuilder& b) {
    b.Cylinder({}, 0.3f, 1.2f, kBark, 6);
    b.Ellipsoid({0, 4.0f, 0}, {1.1f, 3.3f, 1.1f}, Shade(kLeaf, 0.85f), 6, 7, 0.08f, 31);
}

void Bush(MeshBuilder& b) {
    b.Ellipsoid({0, 0.8f, 0}, {1.3f, 0.9f, 1.2f}, kLeaf, 4, 7, 0.15f, 41);
    b.Ellipsoid({1.1f, 0.6f, 0.5f}, {0.8f, 0.65f, 0.8f}, Shade(kLeaf, 1.1f), 4, 6, 0.15f, 42);
    b.Ellipsoid({-0.9f, 0.55f, 0.6f}, {0.7f, 0.55f, 0.7f}, Shade(kLeaf, 0.9f), 4, 6, 0.15f, 43);
}

}  // namespace

std::shared_ptr<Mesh> TreeMesh(TreeKind kind) {
    MeshBuilder b("Tree");
    switch (kind) {
        case TreeKind::Pine:
            Pine(b);
            break;
        case TreeKind::Oak:
            Oak(b);
            break;
        case TreeKind::Birch:
            Birch(b);
            break;
        case TreeKind::Poplar:
            Poplar(b);
            break;
        case TreeKind::Bush:
            Bush(b);
            break;
    }
    return b.Build();
}

std::shared_ptr<Mesh> RockMesh(int variant) {
    int v = variant % kRockVariants;
    // Seeds 3, 10 and 17 for variants 0 to 2 leave room for the +1 and +2 below, so no two of
    // their stones share a seed.
    auto seed = static_cast<unsigned>(v * 7 + 3);
    MeshBuilder b("Rock");
    b.Ellipsoid({0, 0.5f, 0}, {1.5f, 1.0f, 1.2f}, kStone, 4, 6, 0.22f, seed);
    if (v >= 1)
        b.Ellipsoid({1.6f, 0.3f, 0.8f}, {0.8f, 0.6f, 0.7f}, Shade(kStone, 0.85f), 4, 6, 0.25f,
                    seed + 1);
    if (v >= 2)
        b.Ellipsoid({-1.2f, 0.25f, 1.1f}, {0.6f, 0.45f, 0.5f}, Shade(kStone, 1.1f), 3, 5, 0.25f,
                    seed + 2);
    return b.Build();
}

std::shared_ptr<Mesh> HouseMesh(int variant) {
    struct Look {
        Rgba wall, roof;
        Vec2 footprint;
        float wallHeight;
    };
    // The rows must match kHouseVariants: a larger constant would leave houses of size zero, and a
    // smaller one does not compile.
    static constexpr std::array<Look, kHouseVariants> kLooks{{
        {{0.95f, 0.9f, 0.78f}, {0.72f, 0.3f, 0.22f}, {6.4f, 5.0f}, 3.0f},
        {{0.74f, 0.85f, 0.92f}, {0.33f, 0.35f, 0.4f}, {5.6f, 4.6f}, 3.4f},
        {{0.95f, 0.8f, 0.78f}, {0.3f, 0.5f, 0.32f}, {7.0f, 5.2f}, 2.8f},
    }};
    // `variant` must not be negative, as the remainder would be negative too and point before the
    // array.
    const Look& look = kLooks[variant % kHouseVariants];
    float hx = look.footprint.x * 0.5f, hz = look.footprint.y * 0.5f, h = look.wallHeight;
    MeshBuilder b("House");
    b.Box({0, 0.15f, 0}, {look.footprint.x + 0.4f, 0.3f, look.footprint.y + 0.4f}, kStone);
    b.Box({0, h * 0.5f, 0}, {look.footprint.x, h, look.footprint.y}, look.wall);
    b.Gable({0, h, 0}, {look.footprint.x + 0.6f, look.footprint.y + 0.9f}, 2.2f, look.roof);
    // The chimney ends at h + 2.4, which is 0.2 above the roof's height of 2.2.
    b.Box({hx * 0.45f, h + 1.6f, hz * 0.35f}, {0.6f, 1.6f, 0.6f},
          Shade(look.roof, 0.8f));                             // chimney
    // The door is sunk 0.02 into the wall and stands out 0.08, so its face is never level with the
    // wall's, which would flicker. The windows are set the same way.
    b.Box({0, 1.0f, -hz - 0.03f}, {1.0f, 2.0f, 0.1f}, kWood);  // door
    for (float x : {-hx * 0.6f, hx * 0.6f}) {
        b.Box({x, 1.7f, -hz - 0.03f}, {0.9f, 0.8f, 0.1f}, kGlass);
        b.Box({x, 1.7f, hz + 0.03f}, {0.9f, 0.8f, 0.1f}, kGlass);
    }
    for (float x : {-hx - 0.03f, hx + 0.03f}) b.Box({x, 1.7f, 0}, {0.1f, 0.8f, 0.9f}, kGlass);
    return b.Build();
}

}  // namespace models
