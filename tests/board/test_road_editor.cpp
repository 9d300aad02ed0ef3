/*
 * Checks how the road layer chooses the shape and turn of each tile from its neighbours, and how
 * it loads, saves and replaces levels. Levels are given as cell ids on the bordered grid, 19
 * columns wide, so neighbours differ by 1 in a row and by 19 between rows. Several tests compare
 * two editor worlds, one loaded and one painted or reloaded, because both ways must end in the
 * same tiles. The last two cover templates that are missing or listed twice.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics/layers.h"
#include "tests/board/editor_world.h"

using testworld::EditorWorld;

namespace {

PuzzleLevel Level(std::vector<std::int32_t> road, std::vector<std::int32_t> tight = {}) {
    PuzzleLevel level;
    level.d = GridGeometry::BorderedGridSize();
    level.r = std::move(road);
    level.rt = std::move(tight);
    return level;
}

}  // namespace

TEST(RoadEditor, ACrossGivesOneCrossingAndFourDeadEnds) {
    EditorWorld w;
    // 60 is column 3, row 3; 59 and 61 lie left and right of it, 79 one row above and 41 one row
    // below. Each arm opens toward 60, so the four turns differ by quarter turns.
    w.roads->LoadLevel(Level({60, 59, 61, 79, 41}));
    EXPECT_EQ(w.ShapeAt(60), "X");
    EXPECT_EQ(w.ShapeAt(59), "End");
    EXPECT_EQ(w.TurnAt(59), 270);  // opens to the right, toward the crossing
    EXPECT_EQ(w.ShapeAt(61), "End");
    EXPECT_EQ(w.TurnAt(61), 90);
    EXPECT_EQ(w.ShapeAt(79), "End");
    EXPECT_EQ(w.TurnAt(79), 0);
    EXPECT_EQ(w.ShapeAt(41), "End");
    EXPECT_EQ(w.TurnAt(41), 180);
}

TEST(RoadEditor, TilesStandOnTheirCellsOnTheRoadLayer) {
    EditorWorld w;
    w.roads->LoadLevel(Level({40}));
    engine::GameObject* tile = w.roads->GameGrid().at(40).Get();
    EXPECT_EQ(tile->parent(), w.roadParent);
    EXPECT_EQ(tile->layer, engine::Layers::NameToLayer("Road"));
    EXPECT_EQ(tile->transform().position(), EditorWorld::Centre(40));
}

TEST(RoadEditor, TightCellKeepsItsShapeWhileItsNeighboursIgnoreIt) {
    // 41 is tight between 40 and 42; 60 above it is plain road.
    EditorWorld w;
    w.roads->LoadLevel(Level({40, 41, 42, 60}, {41}));
    EXPECT_EQ(w.roads->TightTiles(), (std::set<std::int32_t>{41}));
    // The tight cell itself counts its three neighbours 40, 42 and 60 and becomes a T. To them it
    // does not exist, so each is a cell without neighbours, which gets an I; a plain neighbour
    // would have made it an End.
    EXPECT_EQ(w.ShapeAt(41), "T");
    EXPECT_EQ(w.ShapeAt(40), "I");
    EXPECT_EQ(w.ShapeAt(42), "I");
    EXPECT_EQ(w.ShapeAt(60), "I");

    PuzzleLevel saved;
    w.roads->SaveLevel(saved);
    EXPECT_EQ(saved.d, GridGeometry::BorderedGridSize());
    EXPECT_EQ(saved.r, (std::vector<std::int32_t>{40, 41, 42, 60}));
    EXPECT_EQ(saved.rt, (std::vector<std::int32_t>{41}));

    // Loading what was saved must give the same tiles, which needs both r and rt.
    EditorWorld again;
    again.roads->LoadLevel(saved);
    for (std::int32_t id : {40, 41, 42, 60}) {
        EXPECT_EQ(again.ShapeAt(id), w.ShapeAt(id)) << id;
        EXPECT_EQ(again.TurnAt(id), w.TurnAt(id)) << id;
    }
    EXPECT_EQ(again.roads->TightTiles(), w.roads->TightTiles());
}

TEST(RoadEditor, LoadingBuildsEachTileOnceWithTheShapesPaintingGives) {
    // A block of crossings, junctions and corners, a tail, and a tight cell beside the block.
    const std::vector<std::int32_t> cells{40, 41, 42, 59, 60, 61, 78, 79, 80, 81, 82, 43};
    EditorWorld loaded;
    loaded.roads->LoadLevel(Level(cells, {43}));
    // Replaced tiles would stay children until the end of the frame.
    EXPECT_EQ(loaded.roadParent->childCount(), cells.size());

    EditorWorld painted;
    // The drag steps only between adjacent cells and leaves out 43, which is pressed separately
    // once tight painting is on.
    painted.Drag({40, 41, 42, 61, 60, 59, 78, 79, 80, 81, 82});
    painted.roads->forceTightTile(true);
    painted.Press(43);
    for (std::int32_t id : cells) {
        EXPECT_EQ(loaded.ShapeAt(id), painted.ShapeAt(id)) << id;
        EXPECT_EQ(loaded.TurnAt(id), painted.TurnAt(id)) << id;
    }
}

TEST(RoadEditor, LoadingAnotherLevelLeavesNothingOfTheFirst) {
    EditorWorld w;
    w.roads->LoadLevel(Level({40, 41, 42}, {41}));
    w.roads->LoadLevel(Level({100, 101}));
    // The tiles of the first level leave their parent when the frame ends, so the child count is
    // meaningful only after a step.
    w.world.Step();
    EXPECT_TRUE(w.roads->TightTiles().empty());
    EXPECT_EQ(w.roads->usedTiles(), (std::vector<std::int32_t>{100, 101}));
    EXPECT_EQ(w.roadParent->childCount(), 2u);
}

TEST(RoadEditor, CellsOfAnotherGridKeepColumnAndRowOrAreDropped) {
    PuzzleLevel level;       // 13 x 13
    // Ids are split with the level's own width and rebuilt with 19: 16 = 3 + 13 becomes 3 + 19 =
    // 22, and 25 = 12 + 13 becomes 12 + 19 = 31. Row 0 is border here as well, so 12 is dropped.
    level.r = {16, 25, 12};  // column 3 row 1; column 12 row 1; column 12 row 0 (border)
    EditorWorld w;
    w.roads->LoadLevel(level);
    EXPECT_EQ(w.roads->usedTiles(), (std::vector<std::int32_t>{22, 31}));
}

TEST(RoadEditor, AShapeWithoutTemplatesFailsThePlacing) {
    engine::HeadlessWorld world;
    RoadEditor* layer = nullptr;
    world.Build([&](engine::Scene& scene) {
        layer = &scene.CreateObject("Roads").AddComponent<RoadEditor>();
        layer->tileTemplates = testworld::TestRoadTiles();
        std::erase_if(layer->tileTemplates,
                      [](const RoadTile& tile) { return tile.type == RoadType::X; });
    });
    // A missing shape is no error until a tile needs it: two adjacent cells only take End tiles,
    // while the cross needs an X at 60.
    EXPECT_NO_THROW(layer->LoadLevel(Level({40, 41})));
    EXPECT_THROW(layer->LoadLevel(Level({60, 59, 61, 79, 41})), std::logic_error);
}

TEST(RoadEditor, AShapeListedTwiceFailsTheInit) {
    engine::HeadlessWorld world;
    // The layer initializes while the scene is built, so the exception comes out of Build itself
    // and the whole call has to be wrapped.
    EXPECT_THROW(world.Build([](engine::Scene& scene) {
        auto& layer = scene.CreateObject("Roads").AddComponent<RoadEditor>();
        layer.tileTemplates = testworld::TestRoadTiles();
        layer.tileTemplates.push_back(layer.tileTemplates.front());
    }),
                 std::logic_error);
}
