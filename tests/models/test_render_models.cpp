/*
 * Checks generated models, marker symbols and board textures by measuring them instead of
 * comparing them with stored assets. Most model tests run a table of shapes through
 * ExpectWellFormed, which checks the mesh arrays, and then hold the bounding box against the size
 * of a board cell. SurfaceHeight probes a mesh from above to find out where a road tile is really
 * drivable. One test goes further and turns a model into scene objects inside a headless world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/model.h"
#include "engine/assets/primitives.h"
#include "engine/headless_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_bounds.h"
#include "models/board_models.h"
#include "models/figure_models.h"
#include "models/marker_models.h"
#include "models/prop_models.h"
#include "models/symbols.h"
#include "models/textures.h"

using namespace engine;
using namespace models;

namespace {

// Tiles and props are modelled around the origin, so a model fits its cell when x and z stay
// between minus and plus this value.
constexpr float kHalfCell = kCellSize / 2;

// The highest upward-facing surface over (x, z), if any.
std::optional<float> SurfaceHeight(const Mesh& m, float x, float z) {
    // Stays empty when no triangle covers the point, which callers must tell apart from a surface
    // at height 0.
    std::optional<float> best;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
             c = m.positions[m.indices[i + 2]];
        Vec3 n = Vec3::Cross(b - a, c - a);
        // Drops undersides, vertical walls and degenerate triangles. The y part of the normal has
        // the same magnitude as d below, so this also keeps the divisions away from zero.
        if (n.y <= 1e-6f) continue;
        float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        // u, v and 1 - u - v are the weights of a, b and c in the xz plane. With a = (0, 0), b =
        // (0, 1), c = (1, 0) and the point (0.25, 0.25), d is -1, u is 0.5 and v is 0.25, leaving
        // 0.25 for c.
        float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        // Points on an edge count as inside. Two triangles sharing that edge may both match, which
        // does no harm because only the highest result is kept.
        if (u < 0 || v < 0 || u + v > 1) continue;
        float y = u * a.y + v * b.y + (1 - u - v) * c.y;
        if (!best || y > *best) best = y;
    }
    return best;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
// checks still run on the same mesh.
void ExpectWellFormed(const Mesh& m) {
    ASSERT_GT(m.triangleCount(), 0u) << m.name;
    EXPECT_EQ(m.indices.size() % 3, 0u) << m.name;
    EXPECT_EQ(m.normals.size(), m.vertexCount()) << m.name;
    EXPECT_EQ(m.colors.size(), m.vertexCount()) << m.name;
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount()) << m.name;
    for (Vec3 n : m.normals) ASSERT_NEAR(n.Magnitude(), 1, 1e-3f) << m.name;
}

// The mesh is made by a function and not stored, so each one is built inside the loop, under the
// trace that names it.
struct Footprint {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    float minHeight, maxHeight;  // top of the model above y = 0
};

}  // namespace

TEST(ProceduralModels, FitOneCellAndStandOnTheBoard) {
    const Rgba red{0.9f, 0.2f, 0.2f};
    std::vector<Footprint> table = {
        {"grass", [] { return GrassTileMesh(0); }, 0, 1},
        {"bridge", [] { return BridgeTileMesh(1); }, 0.5f, 1.5f},
        {"pine", [] { return TreeMesh(TreeKind::Pine); }, 4, 9},
        {"oak", [] { return TreeMesh(TreeKind::Oak); }, 4, 9},
        {"birch", [] { return TreeMesh(TreeKind::Birch); }, 4, 9},
        {"poplar", [] { return TreeMesh(TreeKind::Poplar); }, 4, 9},
        {"bush", [] { return TreeMesh(TreeKind::Bush); }, 1, 3},
        {"rocks", [] { return RockMesh(2); }, 0.8f, 3},
        {"house", [] { return HouseMesh(1); }, 4, 8},
        {"start", [&] { return StartMarkerMesh(red); }, 0.05f, 2},
        {"finish", [&] { return FinishMarkerMesh(red); }, 2, 6},
        {"checkpoint", [&] { return CheckpointMarkerMesh(red); }, 0.01f, 0.5f},
    };
    for (const Footprint& f : table) {
        SCOPED_TRACE(f.name);
        auto mesh = f.make();
        ExpectWellFormed(*mesh);
        Bounds b = mesh->bounds();
        EXPECT_GE(b.min().x, -kHalfCell);
        EXPECT_LE(b.max().x, kHalfCell);
        EXPECT_GE(b.min().z, -kHalfCell);
        EXPECT_LE(b.max().z, kHalfCell);
        EXPECT_GE(b.max().y, f.minHeight);
        EXPECT_LE(b.max().y, f.maxHeight);
        // Models may reach below the board, but by no more than 1.5.
        EXPECT_GE(b.min().y, -1.5f);
    }
    // Props leave room to be moved off the centre by a quarter cell; rocks sit partly in the
    // ground, the others stand on it.
    for (auto prop : {TreeMesh(TreeKind::Oak), RockMesh(2), HouseMesh(2)}) {
        EXPECT_LE(prop->bounds().extents().x, kHalfCell * 0.75f) << prop->name;
        EXPECT_LE(prop->bounds().extents().z, kHalfCell * 0.75f) << prop->name;
    }
    for (auto prop : {TreeMesh(TreeKind::Pine), TreeMesh(TreeKind::Birch), HouseMesh(0)})
        EXPECT_NEAR(prop->bounds().min().y, 0, 0.05f) << prop->name;
}

TEST(ProceduralModels, RoadTilesOpenTowardTheSidesOfTheirShape) {
    struct Case {
        RoadType shape;
        bool plusX, minusX, plusZ, minusZ;
    };
    const Case cases[] = {
        {RoadType::I, false, false, true, true}, {RoadType::End, false, false, false, true},
        {RoadType::L, true, false, true, false}, {RoadType::T, true, false, true, true},
        {RoadType::X, true, true, true, true},
    };
    for (const Case& c : cases) {
        for (int variant = 0; variant < kRoadVariants; ++variant) {
            auto mesh = RoadTileMesh(c.shape, variant);
            SCOPED_TRACE(mesh->name + " variant " + std::to_string(variant));
            ExpectWellFormed(*mesh);
            Bounds b = mesh->bounds();
            // The tile must almost fill its cell, with a gap under 0.5 in total, yet never cross
            // into the neighbouring cell.
            EXPECT_GT(b.size.x, kCellSize - 0.5f);
            EXPECT_LE(b.size.x, kCellSize);
            EXPECT_GT(b.size.z, kCellSize - 0.5f);
            EXPECT_LE(b.size.z, kCellSize);
            EXPECT_LE(b.max().y, 0.5f);

            // The road surface is at height 0 at the centre and where a side opens; closed
            // sides are grass, lower.
            auto onRoad = [&](float x, float z) {
                // A probe that hits nothing counts as off the road, just like a surface 0.03 or
                // more away from height 0.
                auto h = SurfaceHeight(*mesh, x, z);
                return h && std::fabs(*h) < 0.03f;
            };
            EXPECT_TRUE(onRoad(1.6f, 0.4f));
            // The probe sits 0.4 inside the cell border. A centred tile falls short by less than
            // 0.25 on each side, so the probe still lands on the mesh.
            const float edge = kHalfCell - 0.4f, across = 1.6f;
            EXPECT_EQ(onRoad(edge, across), c.plusX);
            EXPECT_EQ(onRoad(-edge, across), c.minusX);
            EXPECT_EQ(onRoad(across, edge), c.plusZ);
            EXPECT_EQ(onRoad(across, -edge), c.minusZ);
        }
    }
}

TEST(ProceduralModels, CarsAndKnightsFaceForwardAndFitALane) {
    for (int variant = 0; variant < kCarVariants; ++variant) {
        Model car = CarModel({0.2f, 0.4f, 0.9f}, variant);
        Bounds b = car.bounds();
        EXPECT_GT(b.size.z, b.size.x) << "cars are longer than wide, along +z";
        EXPECT_LE(b.size.x, 3.0f);
        EXPECT_NEAR(b.min().y, 0, 0.01f) << "wheels touch the road";
        EXPECT_EQ(car.parts.size(), 6u);
    }
    Model knight = KnightModel({0.9f, 0.9f, 0.85f});
    Bounds k = knight.bounds();
    EXPECT_GT(k.size.y, 3.0f);
    EXPECT_LT(k.size.y, 6.0f);
    EXPECT_LE(k.size.x, 3.0f);
    // Compares the reach in front of the origin with the reach behind it; a knight built facing
    // backwards would fail.
    EXPECT_GT(k.max().z, -k.min().z) << "the head leans toward +z";
}

TEST(ProceduralModels, AddModelBuildsOneDrawnChildPerPart) {
    HeadlessWorld world;
    GameObject* car = nullptr;
    world.Build([&](Scene& s) {
        car = &s.CreateObject("Car");
        AddModel(*car, CarModel({1, 0, 0}));
    });
    // Stops the test here if parts are missing, since the children looked up next are dereferenced
    // without a check.
    ASSERT_EQ(car->childCount(), 6u);
    MeshRenderer* lights = car->FindChild("Lights")->GetComponent<MeshRenderer>();
    MeshRenderer* body = car->FindChild("Body")->GetComponent<MeshRenderer>();
    EXPECT_EQ(lights->sharedMaterial->kind, MaterialKind::Unlit);
    EXPECT_FALSE(lights->castShadows);
    // Parts with the same kind of surface share one material instead of each having its own.
    EXPECT_EQ(body->sharedMaterial,
              car->FindChild("Wheel FL")->GetComponent<MeshRenderer>()->sharedMaterial);
    auto bounds = RenderBounds(*car);
    ASSERT_TRUE(bounds);
    // The car is placed unscaled, so its length in the world must equal the model's own; a part
    // put at a wrong offset along z could change it.
    EXPECT_NEAR(bounds->size.z, CarModel({1, 0, 0}).bounds().size.z, 1e-4f);
}

TEST(ProceduralModels, PrimitivesAreCentredAndSized) {
    EXPECT_NEAR(BoxMesh({2, 4, 6})->bounds().size.y, 4, 1e-5f);
    EXPECT_NEAR(PlaneMesh({10, 10}, 4)->bounds().size.x, 10, 1e-5f);
    // Four divisions per side give 4 x 4 squares of two triangles each, hence 32.
    EXPECT_EQ(PlaneMesh({10, 10}, 4)->triangleCount(), 32u);
    // The cylinder's top must lie at its second argument, not at half of it. For the sphere below,
    // the argument is a radius, so 3 gives a width of 6.
    EXPECT_NEAR(CylinderMesh(0.5f, 2)->bounds().max().y, 2, 1e-5f);
    EXPECT_NEAR(SphereMesh(3)->bounds().size.x, 6, 1e-3f);
    EXPECT_NEAR(QuadMesh({2, 1})->bounds().size.y, 1, 1e-5f);
    for (auto mesh : {BoxMesh(), PlaneMesh(), CylinderMesh(), QuadMesh(), SphereMesh()})
        ExpectWellFormed(*mesh);
}

TEST(MarkerSymbols, EverySymbolHasItsOwnShape) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int i = 0; i < kMarkerSymbolCount; ++i) {
        auto texture = SymbolTexture(SymbolForIndex(i), 32);
        EXPECT_EQ(texture->width(), 32);
        // The set is keyed by the pixels themselves, so two symbols that look alike collapse into
        // one entry and the size check after the loop fails.
        seen.insert(texture->pixels());
        EXPECT_EQ(texture->GetPixel(0, 0).a, 0) << texture->name << ": corners stay clear";
        // Only the colour is tested, not the alpha: Ring leaves its centre uncovered, yet the
        // pixel there must still be white.
        EXPECT_EQ(texture->GetPixel(16, 16).r, 1)
            << texture->name << ": white, tinted by the sprite";
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kMarkerSymbolCount));
    EXPECT_FALSE(SymbolCovers(MarkerSymbol::Ring, 0, 0));
    EXPECT_TRUE(SymbolCovers(MarkerSymbol::Circle, 0, 0));
    EXPECT_TRUE(SymbolCovers(MarkerSymbol::Triangle, 0, 0.5f));
    EXPECT_FALSE(SymbolCovers(MarkerSymbol::Triangle, 0.7f, 0.7f));
}

TEST(MarkerSymbols, IndicesWrapAround) {
    EXPECT_EQ(SymbolForIndex(0), MarkerSymbol::Circle);
    EXPECT_EQ(SymbolForIndex(kMarkerSymbolCount + 2), SymbolForIndex(2));
    // The remainder of -1 is negative in C++, so wrapping back to the last symbol needs its own
    // handling; this guards it.
    EXPECT_EQ(SymbolForIndex(-1), MarkerSymbol::Heart);
}

TEST(BoardTextures, GridCellOutlinesTheCellAndRepeats) {
    auto grid = GridCellTexture(32);
    EXPECT_TRUE(grid->repeat);
    // (0, 16) lies halfway along the left border, where the outline runs; the middle of the cell
    // stays fully clear.
    EXPECT_GT(grid->GetPixel(0, 16).a, 0.5f);
    EXPECT_EQ(grid->GetPixel(16, 16).a, 0);
}
