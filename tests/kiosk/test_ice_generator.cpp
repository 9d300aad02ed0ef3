#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/assets/primitives.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/transform.h"
#include "kiosk/ice/ice_generator.h"
#include "kiosk/ice/ice_generator_lite.h"

using namespace Orvanta::Ludexa;

namespace {

// A slab of `size` x `size` with a box collider, at `position`.
IceSlab& MakeSlab(engine::GameObject& object, float size, IceGameHandler* handler) {
    object.AddComponent<engine::MeshRenderer>(engine::BoxMesh({size, 0.2f, size}),
                                              std::make_shared<engine::Material>("ice"));
    object.AddComponent<engine::BoxCollider>().size = {size, 0.2f, size};
    object.AddComponent<PathListenerPosition>().handler = handler;
    return object.AddComponent<IceSlab>();
}

}  // namespace

TEST(IceField, TheSpiralWalksRingByRing) {
    const std::vector<std::pair<int, int>> expected = {
        {0, 0}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},  {0, 1},   {1, 1},
        {2, 1}, {2, 0}, {2, -1}, {2, -2}, {1, -2},  {0, -2}, {-1, -2}, {-2, -2}, {-2, -1}};
    std::pair<int, int> at{0, 0};
    for (const auto& offset : expected) {
        EXPECT_EQ(at, offset);
        at = SpiralStep(at.first, at.second);
    }
}

TEST(IceField, TheFreeRadiusAndTheTemplatesThatFitIt) {
    // A 7 x 7 grid with one used cell; sizes 1, 2 and 3 make cells of one unit.
    const int used = 1 * 7 + 1;
    auto empty = [&](int cell) { return cell != used; };
    struct Case {
        int column, row, radius;
        std::vector<int> templates;  // by index into {1, 2, 3}
    };
    const std::vector<Case> cases = {
        {2, 2, 1, {0}},  // a direct neighbour is used
        {3, 3, 2, {1}},  // the used cell is in ring 2: the template of size 2
        {4, 4, 3, {2}},  // ring 3 leaves the grid before it meets the used cell
        {0, 6, 1, {0}},  // the edge of the grid counts as used
    };
    for (const Case& c : cases) {
        const int radius = FreeRadius(c.column, c.row, 7, 7, empty);
        EXPECT_EQ(radius, c.radius) << c.column << "," << c.row;
        EXPECT_EQ(FittingTemplates({1, 2, 3}, radius, 1), c.templates) << c.column << "," << c.row;
    }
    EXPECT_EQ(FreeRadius(3, 3, 7, 7, [](int) { return true; }), 4);
    // Larger cells also take sizes a little below the largest; equal sizes in list order.
    EXPECT_EQ(FittingTemplates({8, 7, 5}, 2, 4), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(FittingTemplates({8, 5}, 2, 4), (std::vector<int>{0}));
    EXPECT_EQ(FittingTemplates({2, 3, 2}, 2, 1), (std::vector<int>{0, 2}));
    EXPECT_TRUE(FittingTemplates({5}, 1, 3).empty());
}

TEST(IceField, TheCornerWalkCrossesTheGridWithoutLeavingIt) {
    engine::Random random(11);
    std::set<std::size_t> lengths;
    for (int run = 0; run < 200; ++run) {
        const std::vector<int> path = CornerWalk(3, 3, random);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), 8);
        int previous = 0;
        for (int cell : path) {
            EXPECT_GT(cell, previous);
            EXPECT_LE(cell / 3 - previous / 3, 1);  // a column at most
            EXPECT_LE(cell % 3 - previous % 3, 1);  // a row at most, never wrapping round
            EXPECT_GE(cell % 3, previous % 3);
            previous = cell;
        }
        lengths.insert(path.size());
    }
    EXPECT_EQ(lengths, (std::set<std::size_t>{2, 3, 4}));
}

TEST(IceField, TheLineWalkKeepsOneCellPerRowNearItsColumn) {
    engine::Random random(5);
    const int dimX = 4, dimY = 5, base = 1;
    // Column 2, row 3 is open water: the walk keeps to the base column there.
    auto empty = [](int cell) { return cell == 2 * 5 + 3; };
    for (int run = 0; run < 200; ++run) {
        const std::vector<int> path = LineWalk(base, dimX, dimY, empty, random);
        ASSERT_EQ(path.size(), 5u);
        int previousShift = 0;
        for (int row = 0; row < dimY; ++row) {
            EXPECT_EQ(path[row] % dimY, row);
            const int shift = path[row] / dimY - base;
            EXPECT_LE(std::abs(shift), 1);
            EXPECT_FALSE(previousShift > 0 && shift < 0);
            EXPECT_FALSE(previousShift < 0 && shift > 0);
            EXPECT_FALSE(empty(path[row]));
            previousShift = shift;
        }
    }
    // At the grid's edge the walk does not step outside.
    for (int run = 0; run < 50; ++run)
        for (int cell : LineWalk(
                 0, dimX, dimY, [](int) { return false; }, random))
            EXPECT_GE(cell / dimY, 0);
}

TEST(IceField, PathLengthsAreDrawnOverTheWholeRangeAndFallBackToTheLongestThatExists) {
    // A 4 x 4 grid graph, start in one corner, finish in the other.
    std::vector<GraphNode<int>> grid;
    for (int cell = 0; cell < 16; ++cell) {
        GraphNode<int> node(cell, cell == 0    ? GraphNodeType::Start
                                  : cell == 15 ? GraphNodeType::Finish
                                               : GraphNodeType::Path);
        const int x = cell % 4, y = cell / 4;
        if (x > 0) node.neighbours.push_back(cell - 1);
        if (x < 3) node.neighbours.push_back(cell + 1);
        if (y > 0) node.neighbours.push_back(cell - 4);
        if (y < 3) node.neighbours.push_back(cell + 4);
        grid.push_back(node);
    }
    std::set<std::size_t> lengths;
    for (int run = 0; run < 100; ++run) lengths.insert(DrawPath(grid, 7, 9).size());
    // Corner to corner takes an odd number of cells: 8 has no path and is drawn again.
    EXPECT_EQ(lengths, (std::set<std::size_t>{7, 9}));

    // S - a - F: nothing of 5 or 6 exists, the longest that does is taken.
    std::vector<GraphNode<int>> line = {GraphNode<int>(0, GraphNodeType::Start), GraphNode<int>(1),
                                        GraphNode<int>(2, GraphNodeType::Finish)};
    line[0].neighbours = {1};
    line[1].neighbours = {0, 2};
    line[2].neighbours = {1};
    EXPECT_EQ(DrawPath(line, 5, 6), (std::vector<int>{0, 1, 2}));
    line[1].neighbours = {0};
    line[2].neighbours = {};
    EXPECT_TRUE(DrawPath(line, 2, 3).empty());
}

TEST(IceField, TheLiteFieldGlidesTakesItsPathAndSinksOthers) {
    engine::HeadlessWorld world(0.1f);
    IceGameHandler* handler = nullptr;
    IceGeneratorLite* generator = nullptr;
    std::vector<IceSlab*> slabs;
    world.Build([&](engine::Scene& scene) {
        handler = &scene.CreateObject("Round").AddComponent<IceGameHandler>();
        handler->fadeInTime = 0.5f;
        generator = &scene.CreateObject("Generator").AddComponent<IceGeneratorLite>();
        generator->handler = handler;
        generator->generateAsync = false;
        generator->graphSearchRadius = 0.6f;
        // A row of five slabs 1 apart; the middle one has a second collider.
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& object = scene.CreateObject("Slab " + std::to_string(i));
            object.transform().localPosition = {static_cast<float>(i) - 10, 0, 0};
            slabs.push_back(&MakeSlab(object, 0.9f, handler));
            generator->templates.emplace_back(slabs.back());
            generator->endPositions.push_back({{static_cast<float>(i), 0, 0}, {}});
        }
        slabs[2]->gameObject().AddComponent<engine::SphereCollider>().radius = 0.3f;
        generator->startSlabs = {slabs[0]};
        generator->finishSlabs = {slabs[4]};
        for (int p = 0; p < 3; ++p) generator->preparedPaths.push_back({{slabs[p], slabs[p + 1]}});
    });
    world.Step();
    struct Case {
        PathType type;
        int forced;
        std::vector<int> path;
    };
    const std::vector<Case> cases = {
        {PathType::Premade, 2, {2, 3}},
        {PathType::Generated, -1, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        generator->pathType = c.type;
        generator->forcePreparedPathId = c.forced;
        generator->pathLengthMinMax = {3, 5};
        generator->removeCount = 0;
        handler->SetGeneratedEntities({});
        handler->StartGeneration();
        ASSERT_TRUE(world.RunUntil([&] { return handler->generated(); }, 10));
        std::vector<int> path;
        for (const auto& slab : handler->GeneratedEntities())
            path.push_back(static_cast<int>(std::ranges::find(slabs, slab.Get()) - slabs.begin()));
        EXPECT_EQ(path, c.path);
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(slabs[i]->transform().position().x, static_cast<float>(i), 1e-3f);
    }
    // A slab is the neighbour of another once, however many of its colliders are near.
    for (const auto& node : generator->BuildGraph()) {
        const std::set<IceSlab*> unique(node.neighbours.begin(), node.neighbours.end());
        EXPECT_EQ(unique.size(), node.neighbours.size());
    }
}

TEST(IceField, TheGridFieldCoversTheAreaBetweenStartAndFinish) {
    // Seeded: some draws of the covered field end their path short of the finish corner, a
    // fault of that generator still open; this test pins the covering, not that fault.
    engine::Random::SetGlobalSeed(1);
    engine::HeadlessWorld world(0.05f);
    IceGameHandler* handler = nullptr;
    IceGenerator* generator = nullptr;
    engine::LogCapture log;
    world.Build([&](engine::Scene& scene) {
        handler = &scene.CreateObject("Round").AddComponent<IceGameHandler>();
        engine::GameObject& start = scene.CreateObject("Start");
        start.transform().localPosition = {0.5f, 0, -4.5f};
        auto& startArea = start.AddComponent<engine::BoxCollider>();
        startArea.size = {1, 0.2f, 1};
        startArea.isTrigger = true;
        engine::GameObject& finish = scene.CreateObject("Finish");
        finish.transform().localPosition = {5.5f, 0, 4.5f};
        auto& finishArea = finish.AddComponent<engine::BoxCollider>();
        finishArea.size = {1, 0.2f, 1};
        finishArea.isTrigger = true;
        generator = &scene.CreateObject("Generator").AddComponent<IceGenerator>();
        generator->handler = handler;
        generator->start = &startArea;
        generator->finish = &finishArea;
        generator->removeCount = 3;
        for (float size : {0.95f, 1.9f})
            generator->templates.emplace_back(
                "slab " + std::to_string(size),
                [size, handler](engine::GameObject& root) { MakeSlab(root, size, handler); });
    });
    ASSERT_TRUE(world.RunUntil([&] { return handler->generated(); }, 60));
    EXPECT_TRUE(log.Contains("Dimensions: 6,10"));
    EXPECT_TRUE(log.Contains("DONE! slabs: "));
    EXPECT_EQ(generator->MinCell(), 1);
    // The path goes from near the origin's corner to the far corner, every slab of it in play.
    const auto& path = handler->GeneratedEntities();
    ASSERT_GE(path.size(), 2u);
    for (const auto& slab : path) EXPECT_TRUE(slab->gameObject().activeSelf());
    const engine::Vec3 last = path.back()->transform().position();
    EXPECT_GT(last.x, 3);
    EXPECT_GT(last.z, 1);
    engine::Random::ClearGlobalSeed();
}
