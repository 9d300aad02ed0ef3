/*
 * Checks the road and prop templates the board is built from, and the prop sets that ship with the
 * game. Templates are instantiated in a headless world to see where their colliders sit: on the
 * root for roads, on a child for props. The shipped sets are parsed from the source data folder
 * and compared with the known templates and the size of the board.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "board/grid_geometry.h"
#include "board/prop_set.h"
#include "engine/headless_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/text_file.h"
#include "scenes/prop_templates.h"
#include "scenes/road_templates.h"

namespace fs = std::filesystem;

TEST(BoardTemplates, EveryRoadShapeHasVariantsThatTheRoadRaysHit) {
    engine::HeadlessWorld world;
    const std::vector<RoadTile> tiles = RoadTileTemplates();
    std::set<RoadType> shapes;
    world.Build([&](engine::Scene& scene) {
        for (const RoadTile& tile : tiles) {
            shapes.insert(tile.type);
            // Two variants is the minimum per shape; the set of types then shows that five
            // different shapes are covered, however the tiles are listed.
            EXPECT_GE(tile.templates.size(), 2u) << RoadTypeName(tile.type);
            for (const engine::Template& variant : tile.templates) {
                engine::GameObject& root = variant.Instantiate(scene, nullptr);
                EXPECT_EQ(root.layer, engine::Layers::NameToLayer("Road")) << variant.name();
                EXPECT_NE(root.GetComponent<engine::Collider>(), nullptr) << variant.name();
            }
        }
    });
    EXPECT_EQ(shapes.size(), 5u);
}

TEST(BoardTemplates, EveryPropBlocksThroughAChildCollider) {
    engine::HeadlessWorld world;
    const std::vector<engine::Template> props = PropTemplates();
    world.Build([&](engine::Scene& scene) {
        for (const engine::Template& prop : props) {
            engine::GameObject& root = prop.Instantiate(scene, nullptr);
            EXPECT_EQ(root.GetComponent<engine::Collider>(), nullptr) << prop.name();
            bool blocks = false;
            // One child with a collider is enough. The root must have none, so looking for a
            // collider on the root alone would miss that a prop blocks.
            for (engine::GameObject* child : root.children())
                blocks = blocks || child->GetComponent<engine::Collider>() != nullptr;
            EXPECT_TRUE(blocks) << prop.name();
        }
    });
}

TEST(BoardTemplates, TheShippedPropSetsUseKnownPropsOnTheBoard) {
    std::set<std::string> known;
    for (const engine::Template& prop : PropTemplates()) known.insert(prop.name());
    const GridDimensions board = GridGeometry::BorderedGridSize();
    // The board spans from 0 to its cell count times the cell size on both axes, and props on the
    // very edge still count as on it.
    const float width = board.x * GridGeometry::m_cellSize;
    const float depth = board.y * GridGeometry::m_cellSize;

    int sets = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(TILEWAYS_SOURCE_DATA_DIR) / "props")) {
        if (!entry.is_regular_file()) continue;
        ++sets;
        for (const PropPlacement& prop : ParsePropSet(engine::ReadText(entry.path().string()))) {
            EXPECT_TRUE(known.contains(prop.templateName)) << entry.path() << prop.templateName;
            EXPECT_TRUE(prop.x >= 0 && prop.x <= width && prop.z >= 0 && prop.z <= depth)
                << entry.path() << " " << prop.x << ", " << prop.z;
        }
    }
    // Without this, an empty folder would pass, as the loop would have nothing to check.
    EXPECT_GT(sets, 0);
}
