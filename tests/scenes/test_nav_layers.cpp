/*
 * Loads small levels into the road and rules layers and checks what they make of them: movable,
 * fixed and grass tiles, walls, overlays, debris, mirror pairs and night lamps. Most cases use
 * GameWorld, which loads a level, starts the round on request and can save the level again; the
 * later ones build a bare road layer to give it templates of their own. A tile has a home cell and
 * a present cell, which differ once it has been moved, and a single row is 19 cells wide.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "paths/light_source.h"
#include "paths/puzzle_evaluator.h"
#include "scenes/tile_templates.h"
#include "tests/scenes/game_world.h"

namespace {

using gameworld::Cell;
using gameworld::Centre;
using gameworld::GameWorld;
using gameworld::Level;
using gameworld::Row;

TEST(NavRoadEditor, EveryRoadTileBecomesMovableWithFeedbackAndWalls) {
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    GameWorld game(Level(roads));
    for (std::int32_t cell : roads) {
        engine::GameObject* tile = game.roads->GameGrid().at(cell).Get();
        ASSERT_NE(tile->GetComponent<TileNavigator>(), nullptr);
        EXPECT_NE(tile->GetComponentInChildren<TileDragHandler>(true), nullptr);
    }
    // A straight tile has walls on its two closed sides beside its own slab.
    const engine::GameObject* walls =
        game.roads->GameGrid().at(roads[1])->FindChild(NavRoadEditor::kWallsName);
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->GetComponents<engine::BoxCollider>().size(), 2u);
    EXPECT_EQ(walls->layer, engine::Layers::NameToLayer(NavRoadEditor::kWallLayerName));
    // Overlays wait hidden for the simplified view.
    EXPECT_EQ(game.roads->pathList.size(), roads.size());
    for (const auto& overlay : game.roads->pathList) EXPECT_FALSE(overlay->activeSelf());
}

TEST(NavRoadEditor, GrassCellsSaveAndLoadAndLeaveTheRoadsShapedWithoutThem) {
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    PuzzleLevel level = Level(roads);
    // Cells in rn are grass. They are also listed in r, so grass is part of the road list in the
    // level and is told apart by this second list.
    level.rn = {roads[1]};
    GameWorld game(level);

    EXPECT_EQ(game.roads->nonWalkableTiles, (std::set<std::int32_t>{roads[1]}));
    EXPECT_TRUE(game.roads->hasNonWalkables());
    EXPECT_EQ(game.ShapeAt(roads[0]), "I");  // lone: grass is no road beside it
    EXPECT_EQ(game.ShapeAt(roads[2]), "I");
    // Compares only the beginning of the name, so whatever follows "Grass" does not matter.
    EXPECT_EQ(game.roads->GameGrid().at(roads[1])->name.rfind("Grass", 0), 0u);
    EXPECT_NE(game.roads->GameGrid().at(roads[1])->GetComponent<TileNavigator>(), nullptr);
    // Grass moves like a tile but no car drives on it, and it does not count as road.
    game.Start();
    const PuzzleEvaluator& board = *game.handler->puzzleEvaluator();
    EXPECT_FALSE(board.IsWalkable(roads[1]));
    EXPECT_TRUE(board.IsWalkable(roads[0]));
    // Three cells were loaded and one is grass, so two count.
    EXPECT_EQ(board.cellCount(), 2);

    const PuzzleLevel saved = game.Saved();
    EXPECT_EQ(saved.rn, level.rn);
    // The order of the saved cells is not part of the check, so they are sorted first; the row
    // itself already ascends.
    std::vector<std::int32_t> savedRoads = saved.r;
    std::sort(savedRoads.begin(), savedRoads.end());
    EXPECT_EQ(savedRoads, roads);
}

TEST(NavRoadEditor, TwoGrassCellsComeBackFromTheSavedLevel) {
    // A row with a branch up from its second cell; grass on the third cell and on the branch.
    const std::vector<std::int32_t> row = Row(Cell(3, 5), 4);
    // Ids grow by one grid width of 19 per row, so this is the cell directly above the second one.
    const std::int32_t branch = row[1] + 19;
    PuzzleLevel level = Level({row[0], row[1], row[2], row[3], branch});
    level.rn = {row[2], branch};
    // This world is gone at the end of the statement, so the one built next knows nothing but the
    // saved level.
    const PuzzleLevel saved = GameWorld(level).Saved();

    GameWorld game(saved);
    EXPECT_EQ(game.roads->nonWalkableTiles, (std::set<std::int32_t>{row[2], branch}));
    // The first cell has one road neighbour, the second, and so is an end. The second touches the
    // first and two grass cells, which again leaves one. The fourth touches grass only and takes
    // the shape of a lone tile.
    EXPECT_EQ(game.ShapeAt(row[0]), "End");
    EXPECT_EQ(game.ShapeAt(row[1]), "End");  // neither grass cell is road beside it
    EXPECT_EQ(game.ShapeAt(row[3]), "I");
    EXPECT_EQ(game.ShapeAt(row[2]), "");
    EXPECT_EQ(game.ShapeAt(branch), "");
}

TEST(NavRoadEditor, GrassTileKeepsOtherTilesOffItsCell) {
    const std::vector<std::int32_t> cells = Row(Cell(3, 5), 3);
    PuzzleLevel level = Level(cells);
    // Two grass cells in a row let the case try both road onto grass and grass onto grass.
    level.rn = {cells[1], cells[2]};
    GameWorld game(level);
    game.Start();
    TileNavigator& road = game.Tile(cells[0]);
    TileNavigator& grass = game.Tile(cells[1]);

    EXPECT_FALSE(road.IsPosAllowed(cells[1]));
    EXPECT_FALSE(road.HandleMove(Centre(cells[1])));
    EXPECT_FALSE(grass.HandleMove(Centre(cells[2])));
    // A refused move must leave both tiles registered where they were, not just report false.
    EXPECT_EQ(game.TileAt(cells[0]), &road);
    EXPECT_EQ(game.TileAt(cells[1]), &grass);
    // A grass tile that slid away frees its cell.
    ASSERT_TRUE(grass.HandleMove(Centre(cells[1] + 19)));
    // The same move that was refused above now succeeds, since the grass has left the cell.
    EXPECT_TRUE(road.HandleMove(Centre(cells[1])));
    // Being grass goes with the tile: the cell it slid to cannot be driven on either.
    EXPECT_FALSE(game.handler->puzzleEvaluator()->IsWalkable(cells[1] + 19));
}

// A lone first tile keeps the layer's one debris: later tiles re-place their road neighbours.
PuzzleLevel DebrisLevel() {
    // Cell (10, 10) touches no cell of the row added below, so placing the row does not replace
    // this tile. Being first in the list also makes it roads[0] in the cases that use this level.
    std::vector<std::int32_t> roads = {Cell(10, 10)};
    for (std::int32_t cell : Row(Cell(3, 5), 3)) roads.push_back(cell);
    return Level(roads);
}

TEST(NavRoadEditor, SimplifiedViewComesAndGoes) {
    const PuzzleLevel level = DebrisLevel();
    const std::vector<std::int32_t>& roads = level.r;
    GameWorld game(level);
    NavRoadEditor& layer = *game.roads;
    // The index is used further down to pick the expected material, so a negative one has to stop
    // the case here.
    ASSERT_GE(layer.materialId, 0);
    ASSERT_FALSE(layer.debrisList.empty());
    // Takes the first mesh whose shared material has a name beginning with "Tile", which passes
    // over meshes of other parts; the result is an empty pointer if there is none.
    auto materialOf = [&](std::int32_t cell) {
        for (auto* mesh :
             layer.GameGrid().at(cell)->GetComponentsInChildren<engine::MeshRenderer>())
            if (mesh->sharedMaterial->name.rfind("Tile", 0) == 0) return mesh->sharedMaterial;
        return std::shared_ptr<engine::Material>();
    };

    // The simplified view swaps three things together: the tile takes the first material, the
    // debris is hidden and the path overlay is shown. Turning it off must undo all three.
    layer.ToggleSimplify(true);
    EXPECT_EQ(materialOf(roads[0]), layer.tileMaterials[0]);
    EXPECT_FALSE(layer.debrisList.front()->activeSelf());
    EXPECT_TRUE(layer.pathList.front()->activeSelf());

    layer.ToggleSimplify(false);
    EXPECT_EQ(materialOf(roads[0]), layer.tileMaterials[layer.materialId]);
    EXPECT_TRUE(layer.debrisList.front()->activeSelf());
    EXPECT_FALSE(layer.pathList.front()->activeSelf());
}

TEST(NavRoadEditor, DebrisLeavesAKeyForGood) {
    const PuzzleLevel level = DebrisLevel();
    const std::vector<std::int32_t>& roads = level.r;
    GameWorld game(level);
    NavRoadEditor& layer = *game.roads;
    ASSERT_EQ(layer.debrisList.size(), 1u);  // debrisDiv 2 places one at most
    engine::GameObject* holder = layer.debrisList.front().Get();
    // The debris hangs directly below its tile, so the parent leads to the tile that is about to
    // become a key.
    auto* tile = holder->parent()->GetComponent<TileNavigator>();
    // Any tile will do as the locked one, as long as it is not the tile with the debris itself.
    TileNavigator* other = game.TileAt(tile->CurrentId() == roads[0] ? roads[1] : roads[0]);

    // Adding to the list alone changes nothing visible; the refresh that follows applies the new
    // lock state to the tile.
    tile->lockedTiles.emplace_back(other);
    tile->RefreshLockState();
    EXPECT_FALSE(holder->activeSelf());
    // Leaving the simplified view shows debris again on ordinary tiles, so this round trip is what
    // could wrongly bring it back on a key.
    layer.ToggleSimplify(true);
    layer.ToggleSimplify(false);
    EXPECT_FALSE(holder->activeSelf());
}

TEST(NavRulesEditor, MirrorPairsLinkTilesByTheirOriginalCells) {
    // The second list holds the starting cells: the first tile has its home at a but stands on a +
    // 19, while the other two start at home.
    const std::int32_t a = Cell(3, 5), b = Cell(9, 5), c = Cell(12, 5);
    PuzzleLevel level = Level({a, b, c}, {a + 19, b, c});  // A starts one row up
    // The pair is given by home cells, so the link must be found although no tile stands on a when
    // the round begins.
    level.m = {a, b};
    level.t = {MirrorMovement::XZ};
    GameWorld game(level);
    game.Start();

    TileNavigator& first = game.Tile(a + 19);
    TileNavigator& second = game.Tile(b);
    EXPECT_EQ(first.mirrorTile.Get(), &second);
    EXPECT_EQ(second.mirrorTile.Get(), &first);
    EXPECT_EQ(first.mirrorType, MirrorMovement::XZ);
    EXPECT_EQ(game.Tile(c).mirrorTile.Get(), nullptr);
    // Asked for the cell where the tile now stands, the shuffle manager answers with its home.
    EXPECT_EQ(game.shuffle->GetOrigId(a + 19), a);

    const PuzzleLevel saved = game.Saved();
    // The pair is written back with home cells, not with the present ones; otherwise a + 19 would
    // appear here.
    EXPECT_EQ(saved.m, level.m);
    EXPECT_EQ(saved.t, level.t);
}

TEST(NavRulesEditor, LabelsNameThePairAndItsKind) {
    EXPECT_EQ(MirrorLabel(1, MirrorMovement::XZ), "1_XZ");
    EXPECT_EQ(MirrorLabel(12, MirrorMovement::F), "12_F");
    EXPECT_EQ(MirrorLabel(3, MirrorMovement::X), "3_X");
}

TEST(NavRulesEditor, EditorLabelsNumberThePairsFromOneAfterAReset) {
    const std::int32_t a = Cell(3, 5), b = Cell(6, 5), c = Cell(9, 5), d = Cell(12, 5);
    PuzzleLevel level = Level({a, b, c, d});
    // The cells form one flat list with two entries per pair, and t has one entry per pair: a and
    // b take the first kind, c and d the second.
    level.m = {a, b, c, d};
    level.t = {MirrorMovement::XZ, MirrorMovement::F};
    GameWorld game(level);
    NavRulesEditor& rules = *game.rules;
    rules.editMode = true;
    // GameWorld has loaded the level once already. Loading it again must start the numbers afresh,
    // or the first pair would be labelled 3 instead of 1.
    rules.LoadLevel(level);

    // Also checks that the label object hangs below the road tile of its cell, so that it belongs
    // to the tile it names.
    auto label = [&](std::int32_t cell) -> std::string {
        const engine::GameObject* object = rules.gameGrid.at(cell).Get();
        EXPECT_TRUE(object->IsChildOf(*game.roads->GameGrid().at(cell)));
        return object->GetComponentInChildren<engine::Text>(true)->text;
    };
    EXPECT_EQ(label(a), "1_XZ");
    EXPECT_EQ(label(b), "1_XZ");
    EXPECT_EQ(label(c), "2_F");
    EXPECT_EQ(label(d), "2_F");
    const auto* first = game.roads->GameGrid().at(a)->GetComponent<TileNavigator>();
    const auto* second = game.roads->GameGrid().at(b)->GetComponent<TileNavigator>();
    EXPECT_EQ(first->mirrorTile.Get(), second);
    EXPECT_EQ(second->mirrorTile.Get(), first);
}

}  // namespace

namespace {

// Fixed road: every shape's template tagged "Locked".
std::vector<RoadTile> FixedRoadTiles() {
    // All five shapes get a template, so whatever shape a cell takes, the tile placed on it is
    // fixed.
    std::vector<RoadTile> tiles;
    for (RoadType type : {RoadType::I, RoadType::L, RoadType::T, RoadType::X, RoadType::End})
        tiles.push_back({type, {engine::Template("Fixed", [](engine::GameObject& root) {
                             // The tag is what marks the tile as fixed; apart from it and the
                             // scale the template is empty.
                             root.tag = TileNavigator::kLockedTag;
                             root.transform().localScale = engine::Vec3::One() * 6;
                         })}});
    return tiles;
}

TEST(NavRoadEditor, LockedTemplatesStayFixedButGetWallsAndOverlays) {
    engine::HeadlessWorld world;
    NavRoadEditor* layer = nullptr;
    world.Build([&layer](engine::Scene& scene) {
        // The layer is set up by hand because the case needs its own templates, and these must be
        // in place before LoadLevel creates the tiles.
        layer = &scene.CreateObject("Road layer").AddComponent<NavRoadEditor>();
        layer->editMode = false;
        layer->parent = &scene.CreateObject("Roads");
        layer->tileTemplates = FixedRoadTiles();
        UseTileTemplates(*layer);
        layer->debrisDiv = 1;  // every movable tile would get debris
    });
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);
    layer->LoadLevel(Level(roads));

    for (std::int32_t cell : roads) {
        const engine::GameObject& tile = *layer->GameGrid().at(cell);
        // Without a navigator the tile cannot be slid, and with no movable tile in the level no
        // debris may appear, even at this divisor.
        EXPECT_EQ(tile.GetComponent<TileNavigator>(), nullptr);
        EXPECT_EQ(tile.FindChild("debris"), nullptr);
    }
    const engine::GameObject* walls =
        layer->GameGrid().at(roads[1])->FindChild(NavRoadEditor::kWallsName);
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->GetComponents<engine::BoxCollider>().size(), 2u);
    EXPECT_EQ(layer->pathList.size(), roads.size());
    EXPECT_TRUE(layer->debrisList.empty());
}

// A road tile with a night lamp; bridges carry theirs for looks only.
engine::Template LampTile(const char* name) {
    return engine::Template(name, [](engine::GameObject& root) {
        root.transform().localScale = engine::Vec3::One() * 6;
        engine::GameObject& lamp = root.CreateChild("Lamp");
        auto& light = lamp.AddComponent<engine::Light>();
        // This is the lamp's full strength, which the night settings scale: at 0.5 the light gives
        // 3 * 0.5 = 1.5.
        light.intensity = 3;
        auto& source = lamp.AddComponent<LightSource>();
        // The source is told which light it controls and which object to show or hide with it,
        // here the "Glow" child.
        source.lightSource = &light;
        source.parent = &lamp.CreateChild("Glow");
    });
}

TEST(NavRoadEditor, NightLampsOfTheTilesButNotOfBridgesFollowTheNight) {
    engine::HeadlessWorld world;
    NavRoadEditor* layer = nullptr;
    world.Build([&layer](engine::Scene& scene) {
        layer = &scene.CreateObject("Road layer").AddComponent<NavRoadEditor>();
        layer->editMode = false;
        layer->parent = &scene.CreateObject("Roads");
        for (RoadType type : {RoadType::L, RoadType::T, RoadType::X, RoadType::I})
            layer->tileTemplates.push_back({type, {LampTile("Lamp road")}});
        // The end shape gets the bridge. In the row of three both outer tiles are ends, so two of
        // the three lamps belong to bridges and one is left to be listed.
        layer->tileTemplates.push_back({RoadType::End, {LampTile("Bridge")}});
    });
    const std::vector<std::int32_t> roads = Row(Cell(3, 5), 3);  // End, I, End
    layer->LoadLevel(Level(roads));

    ASSERT_EQ(layer->lampList.size(), 1u);
    const LightSource& lamp = *layer->lampList.front();
    EXPECT_TRUE(lamp.gameObject().IsChildOf(*layer->GameGrid().at(roads[1])));
    const auto& light = *lamp.gameObject().GetComponent<engine::Light>();
    // Night is switched on first, at full strength, before it is dimmed. Switching it off has to
    // bring the light to 0 from the dimmed value and hide the glow as well.
    layer->ToggleNight(true);
    EXPECT_FLOAT_EQ(light.intensity, 3);
    layer->SetNightIntensity(0.5f);
    EXPECT_FLOAT_EQ(light.intensity, 1.5f);
    layer->ToggleNight(false);
    EXPECT_FLOAT_EQ(light.intensity, 0);
    EXPECT_FALSE(lamp.parent->activeSelf());
}

}  // namespace
