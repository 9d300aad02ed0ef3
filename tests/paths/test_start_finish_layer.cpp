/*
 * Exercises the start/finish layer of the level editor together with the rules layer, the color
 * dropdowns and the path palette. Simulated presses on cells place starts, finishes, checkpoints
 * and universal blocks, with the layer's force switches choosing what the next press places. A new
 * path takes the front color of pathColors, and removing the path gives that color back at the
 * end, so many expectations depend on the order of earlier presses. Other tests pass levels
 * through SaveLevel and LoadLevel, including documents that must be rejected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/level_document.h"
#include "catalogue/shuffle_editor.h"
#include "engine/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/dropdown.h"
#include "paths/color_dropdown.h"
#include "paths/finish_block.h"
#include "paths/path_palette.h"
#include "paths/start_block.h"
#include "tests/paths/path_world.h"

using namespace pathworld;
using engine::Rgba;
using Colors = std::vector<Rgba>;

namespace {

// The level editor with the start/finish and rules layers, painted by presses on cells.
class LayerEditor : public testing::Test {
protected:
    // Takes the palette by value and sets up both layers inside the construction callback, so the
    // palette, templates, collider plane and listeners are in place when construction ends. Tests
    // call it first, because layer and rules are null until then.
    void Build(Colors palette) {
        world.Build([&](engine::Scene& scene) {
            engine::GameObject& eye = scene.CreateObject("Camera");
            eye.tag = engine::Camera::kMainCameraTag;
            eye.transform().SetPosition({114, 200, 90});
            eye.transform().LookAt({114, 0, 90}, engine::Vec3::Forward());
            // Presses in the editor reach the layers, not the blocks.
            eye.AddComponent<engine::Camera>().eventMask = ~engine::LayerMask::GetMask({"Block"});

            engine::GameObject& object = scene.CreateObject("Start/finish layer");
            layer = &object.AddComponent<StartFinishEditor>();
            layer->pathColors = palette;
            UseTestTemplates(*layer);
            engine::GameObject& plane = object.CreateChild("Collider");
            plane.AddComponent<engine::BoxCollider>().size = {10, 0.01f, 10};
            layer->colliderPlane = &plane;
            layer->onNoColors.Add([this](const std::string& text) { messages.push_back(text); });
            layer->onColorsChanged.Add([this] { ++colorChanges; });

            rules = &scene.CreateObject("Rules layer").AddComponent<RulesEditor>();
            rules->editMode = false;  // linked through its own operations, not presses
            rules->startFinish = layer;
        });
        // Drops any change announced during construction, so tests count only the changes they
        // cause themselves.
        colorChanges = 0;
    }

    // Presses and releases at the centre of the cell. The release matters: without it the button
    // would still be held when the next press comes.
    void Press(std::int32_t id, engine::PointerButton button = engine::PointerButton::Primary) {
        input.PressAt(Centre(id), button);
        input.Release(button);
    }
    void Remove(std::int32_t id) { Press(id, engine::PointerButton::Secondary); }
    // A whole path: start, then the main finish.
    void PlacePath(std::int32_t start, std::int32_t finish) {
        Press(start);
        Press(finish);
    }
    // Saves into a fresh level, so what a test reads comes from the layer alone and not from an
    // earlier save.
    PuzzleLevel Saved() {
        PuzzleLevel level;
        layer->SaveLevel(level);
        return level;
    }

    engine::HeadlessWorld world{0.05f};
    engine::InputInjector input{world};
    StartFinishEditor* layer = nullptr;
    RulesEditor* rules = nullptr;
    std::vector<std::string> messages;
    int colorChanges = 0;
};

// Three paths use up the palette, so the fourth start is refused with a message and leaves no pair
// on its cell. Removing the green path by its finish returns green, and the next path can then be
// placed with it.
TEST_F(LayerEditor, APaletteOfThreeColorsAllowsThreePaths) {
    Build({kRed, kGreen, kBlue});
    PlacePath(Cell(2, 2), Cell(4, 2));
    PlacePath(Cell(2, 4), Cell(4, 4));
    PlacePath(Cell(2, 6), Cell(4, 6));
    EXPECT_TRUE(layer->pathColors.empty());
    Press(Cell(2, 8));
    EXPECT_EQ(messages, (std::vector<std::string>{"No more path colors!"}));
    EXPECT_EQ(layer->GetPair(Cell(2, 8)), nullptr);
    EXPECT_TRUE(Saved().s.size() == 3);

    Remove(Cell(4, 4));  // the green path, from its finish
    EXPECT_EQ(layer->pathColors, (Colors{kGreen}));
    EXPECT_EQ(layer->GetPair(Cell(2, 4)), nullptr);
    PlacePath(Cell(2, 8), Cell(4, 8));
    EXPECT_EQ(layer->GetPair(Cell(2, 8))->color, kGreen);
}

// Two paths take red and green, leaving blue and yellow. Removing the red path appends red instead
// of restoring its old place, so red will be the last color offered.
TEST_F(LayerEditor, AFreedColorComesBackLast) {
    Build({kRed, kGreen, kBlue, kYellow});
    PlacePath(Cell(2, 2), Cell(4, 2));
    PlacePath(Cell(2, 4), Cell(4, 4));
    Remove(Cell(2, 2));
    EXPECT_EQ(layer->pathColors, (Colors{kBlue, kYellow, kRed}));
}

// With one color forced, paths take nothing from the palette and are told apart by their marker
// sprites. The variants are used in turn and wrap around: with two of them, paths 0, 1 and 2 get
// starts 0, 1 and 0.
TEST_F(LayerEditor, PathsOfOneColorTakeSuccessiveMarkerVariants) {
    Build({kRed, kGreen});
    auto texture = [](const char* name) { return std::make_shared<engine::Texture>(name, 4, 4); };
    layer->pathSprites = {{texture("start 0"), texture("finish 0"), {1, 0.5f, 0.8f}},
                          {texture("start 1"), texture("finish 1"), {2, 0.5f, 0.9f}}};
    // The sprites are assigned before any path is placed, because the variant is picked as the
    // path's blocks are made.
    layer->forceSameColor(true);
    PlacePath(Cell(2, 2), Cell(4, 2));
    PlacePath(Cell(2, 4), Cell(4, 4));
    PlacePath(Cell(2, 6), Cell(4, 6));
    EXPECT_EQ(layer->pathColors, (Colors{kRed, kGreen}));
    std::vector<std::string> starts;
    for (std::int32_t id : {Cell(2, 2), Cell(2, 4), Cell(2, 6)}) {
        const StartBlock& start = *layer->GetPair(id)->start;
        EXPECT_EQ(start.color(), kRed);
        starts.push_back(start.GetComponentInChildren<engine::SpriteRenderer>(true)->sprite->name);
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"start 0", "start 1", "start 0"}));
    const auto& finish = *layer->GetPair(Cell(4, 4))->finish;
    const auto* sprite = finish.GetComponentInChildren<engine::SpriteRenderer>(true);
    EXPECT_EQ(sprite->sprite->name, "finish 1");
    // The third number of the second variant, 0.9, ends up as the scale of the finish sprite.
    EXPECT_FLOAT_EQ(sprite->transform().localScale.x, 0.9f);
}

TEST_F(LayerEditor, PressingAnotherPathsStartReplacesThatWholePath) {
    Build({kRed, kGreen, kBlue});
    PlacePath(Cell(2, 2), Cell(4, 2));
    // No path is pending here, so the press removes the red path with its finish and begins a new
    // one on the same cell. Red goes to the back of the palette, which is why the new path is
    // green, and only its start cell is in use.
    Press(Cell(2, 2));
    EXPECT_EQ(layer->GetPair(Cell(4, 2)), nullptr);
    ASSERT_NE(layer->GetPair(Cell(2, 2)), nullptr);
    EXPECT_EQ(layer->GetPair(Cell(2, 2))->color, kGreen);
    EXPECT_EQ(layer->usedTiles(), (std::vector<std::int32_t>{Cell(2, 2)}));
}

TEST_F(LayerEditor, RemovingAPathFreesEveryCellOfItAndSavesNoTrace) {
    Build({kRed, kGreen, kBlue});
    Press(Cell(2, 2));
    // While this is on, presses add alternative finishes to the pending path. The path is
    // completed by the press on Cell(4, 2), after the switch is off again.
    layer->forceAlternativeFinish(true);
    Press(Cell(6, 2));
    Press(Cell(6, 4));
    layer->forceAlternativeFinish(false);
    Press(Cell(4, 2));
    PlacePath(Cell(2, 8), Cell(4, 8));
    Remove(Cell(2, 2));
    for (std::int32_t id : {Cell(2, 2), Cell(4, 2), Cell(6, 2), Cell(6, 4)})
        EXPECT_EQ(layer->GetPair(id), nullptr) << id;
    // The cells are free at once, although the removed blocks themselves last until the frame
    // ends. The second path's cells must be untouched.
    EXPECT_EQ(layer->usedTiles(), (std::vector<std::int32_t>{Cell(2, 8), Cell(4, 8)}));
    world.Step();  // the blocks go at the end of the frame
    PuzzleLevel level = Saved();
    ASSERT_EQ(level.s.size(), 1u);
    EXPECT_EQ(level.s[0].s, (std::vector<std::int32_t>{Cell(2, 8)}));
}

TEST_F(LayerEditor, RemovingACheckpointOrAlternativeKeepsThePath) {
    Build({kRed, kGreen});
    Press(Cell(2, 2));
    layer->forceRequiredGoal(true);
    Press(Cell(3, 3));
    Press(Cell(4, 4));
    layer->forceRequiredGoal(false);
    layer->forceAlternativeStart(true);
    Press(Cell(1, 1));
    layer->forceAlternativeStart(false);
    Press(Cell(6, 6));
    // Removing an extra block takes away only that block, while removing a main start or finish
    // takes the whole path. The lists in the pair and the state of the start block must both
    // follow.
    Remove(Cell(3, 3));
    Remove(Cell(1, 1));
    const StartFinishPair& path = *layer->GetPair(Cell(2, 2));
    EXPECT_EQ(path.requiredIds, (std::vector<std::int32_t>{Cell(4, 4)}));
    EXPECT_TRUE(path.altStartIds.empty());
    EXPECT_EQ(path.start->requiredBlocks.size(), 1u);
    EXPECT_FALSE(path.start->altStartEnabled());
}

TEST_F(LayerEditor, SaveThenLoadReproducesEveryPathAndUniversalBlock) {
    Build({kRed, kGreen, kBlue, kYellow});
    // The palette becomes blue, red, green, yellow, so the first path is blue and the second is
    // red.
    layer->SetNextPathColor(2);  // blue first
    Press(Cell(2, 2));
    layer->forceAlternativeStart(true);
    Press(Cell(1, 2));
    Press(Cell(1, 3));
    layer->forceAlternativeStart(false);
    layer->forceRequiredGoal(true);
    Press(Cell(5, 5));
    Press(Cell(3, 5));
    layer->forceRequiredGoal(false);
    layer->forceAlternativeFinish(true);
    // This alternative finish is placed before the main one, to show that the saved order does not
    // follow the order of the presses.
    Press(Cell(9, 9));
    layer->forceAlternativeFinish(false);
    Press(Cell(8, 8));
    PlacePath(Cell(12, 2), Cell(14, 2));
    layer->forceUniversalGoal(true);
    Press(Cell(10, 10));
    Press(Cell(11, 11));
    layer->forceUniversalGoal(false);

    PuzzleLevel saved = Saved();
    // The ids in a level are read against its grid size, so the size is filled in before the level
    // is loaded again.
    saved.d = GridGeometry::BorderedGridSize();
    ASSERT_EQ(saved.s.size(), 2u);
    // The main cell comes first in both the start and the finish list, followed by the
    // alternatives. The color is saved as an index into the palette as it was built: blue is 2
    // although it had been moved to the front. Checkpoints keep the order they were placed in, (5,
    // 5) before (3, 5).
    EXPECT_EQ(saved.s[0], (StartBlockData{{Cell(2, 2), Cell(1, 2), Cell(1, 3)},
                                          {Cell(8, 8), Cell(9, 9)},
                                          2,
                                          {Cell(5, 5), Cell(3, 5)}}));
    EXPECT_EQ(saved.s[1].c, 0);
    EXPECT_EQ(saved.u, (std::vector<std::int32_t>{Cell(10, 10), Cell(11, 11)}));

    // Loads over the paths already on the layer, so the old ones have to be cleared first or their
    // cells would clash with the loaded ones.
    layer->LoadLevel(saved);
    PuzzleLevel again = Saved();
    EXPECT_EQ(again.s, saved.s);
    EXPECT_EQ(again.u, saved.u);
    const StartFinishPair& path = *layer->GetPair(Cell(9, 9));
    EXPECT_EQ(path.color, kBlue);
    EXPECT_EQ(path.start->finishBlock.size(), 2u);
    EXPECT_EQ(path.start->alterStartBlock.size(), 2u);
    EXPECT_EQ(layer->pathColors.size(), 4u);  // loading takes no colors
}

TEST_F(LayerEditor, LoadingConvertsIdsAndDropsPathsThatCannotStand) {
    Build({kRed, kGreen});
    // Builds ids for a grid 25 cells wide. Column 1, row 1 is 26 there, and loading must turn it
    // into this board's id for the same column and row.
    auto id = [](int column, int row) { return column + row * 25; };
    PuzzleLevel level;
    level.d = {25, 25};
    level.s = {{{id(2, 2)}, {-1}, 0, {}},  // saved half placed
               {{id(1, 1)}, {id(3, 1)}, 1, {id(2, 1)}},
               {{id(20, 2)}, {id(4, 4)}, 0, {}},           // the start is off this grid
               {{id(5, 5)}, {id(20, 5)}, 0, {id(6, 5)}}};  // the finish is off this grid
    layer->LoadLevel(level);
    const StartFinishPair* kept = layer->GetPair(Cell(1, 1));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->finishId, Cell(3, 1));
    EXPECT_EQ(kept->requiredIds, (std::vector<std::int32_t>{Cell(2, 1)}));
    EXPECT_EQ(kept->color, kGreen);
    // A dropped path leaves nothing behind, not even the parts that do fit on this board, such as
    // the finish at (4, 4) or the checkpoint at (6, 5).
    for (std::int32_t dropped : {Cell(2, 2), Cell(4, 4), Cell(5, 5), Cell(6, 5)})
        EXPECT_EQ(layer->GetPair(dropped), nullptr) << dropped;
    // The half-placed path must not come back as a pending one, or the next press would be taken
    // as its finish.
    EXPECT_EQ(layer->currentPair, nullptr);
    EXPECT_EQ(Saved().s.size(), 1u);
}

// One document the layer has to reject. The name becomes the suffix of the test's name, so it may
// hold only letters, digits and underscores.
struct BadDocument {
    const char* name;
    std::vector<StartBlockData> paths;
    std::vector<std::int32_t> universal;
};

class BadDocuments : public LayerEditor, public testing::WithParamInterface<BadDocument> {};

// Loading must check the whole document before it clears anything: the path placed beforehand has
// to be there after the throw.
TEST_P(BadDocuments, FailWithAMessageAndKeepTheLayer) {
    Build({kRed, kGreen});
    PlacePath(Cell(2, 2), Cell(4, 2));
    PuzzleLevel level = Level({}, GetParam().paths);
    level.u = GetParam().universal;
    EXPECT_THROW(layer->LoadLevel(level), LevelDocumentError);
    EXPECT_NE(layer->GetPair(Cell(4, 2)), nullptr);
}

// The palette in the test has two colors, so 0 and 1 are valid indices and 2 is the first one
// outside. In CellUsedTwice, cell 42 is the finish of one path and the start of the next; in
// UniversalOnAPath, cell 40 is both a start and a universal block.
INSTANTIATE_TEST_SUITE_P(
    Layer, BadDocuments,
    testing::Values(BadDocument{"NoFinish", {{{40}, {}, 0, {}}}, {}},
                    BadDocument{"NoStart", {{{}, {42}, 0, {}}}, {}},
                    BadDocument{"ColorOutsideThePalette", {{{40}, {42}, 2, {}}}, {}},
                    BadDocument{"NegativeColor", {{{40}, {42}, -1, {}}}, {}},
                    BadDocument{"CellUsedTwice", {{{40}, {42}, 0, {}}, {{42}, {44}, 1, {}}}, {}},
                    BadDocument{"UniversalOnAPath", {{{40}, {42}, 0, {}}}, {40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerEditor, SetNextPathColorMovesAPaletteColorToTheFront) {
    Build({kRed, kGreen, kBlue, kYellow});
    // Three calls that change nothing: 0 is at the front already, 4 is one past the last index,
    // and -1 is negative. None of them may announce a change.
    layer->SetNextPathColor(0);
    layer->SetNextPathColor(4);
    layer->SetNextPathColor(-1);
    EXPECT_EQ(colorChanges, 0);
    // Moving index 2 to the front shifts the colors before it back by one and keeps their order;
    // it is not a swap with the front color. The overload taking a color does the same.
    layer->SetNextPathColor(2);
    EXPECT_EQ(layer->pathColors, (Colors{kBlue, kRed, kGreen, kYellow}));
    layer->SetNextPathColor(kYellow);
    EXPECT_EQ(layer->pathColors, (Colors{kYellow, kBlue, kRed, kGreen}));
    EXPECT_EQ(colorChanges, 2);
}

TEST_F(LayerEditor, ClearingAPathDropsItsRules) {
    Build({kRed, kGreen, kBlue});
    PlacePath(Cell(2, 2), Cell(4, 2));
    PlacePath(Cell(2, 4), Cell(4, 4));
    PlacePath(Cell(2, 6), Cell(4, 6));
    PuzzleLevel level;
    level.d = GridGeometry::BorderedGridSize();
    // Rules come as pairs of cells. In p the first path is the prerequisite of the second, in m
    // the two mirror each other, and t holds one mirror type per pair in m. A path may be named by
    // its finish, as green is here by Cell(4, 4).
    level.p = {Cell(2, 2), Cell(4, 4)};
    level.m = {Cell(2, 4), Cell(2, 6)};
    level.t = {MirrorMovement::Z};
    rules->LoadLevel(level);
    StartBlock* green = layer->GetPair(Cell(2, 4))->start.Get();
    StartBlock* blue = layer->GetPair(Cell(2, 6))->start.Get();
    EXPECT_EQ(green->preRequisite(), layer->GetPair(Cell(2, 2))->start.Get());
    EXPECT_EQ(blue->mirror(), green);
    EXPECT_EQ(green->mirror(), blue);
    EXPECT_EQ(blue->mirrorType, MirrorMovement::Z);

    PuzzleLevel saved;
    rules->SaveLevel(saved);
    // The cells are saved as they were given: green's rule still names its finish and is not
    // rewritten to its start.
    EXPECT_EQ(saved.p, level.p);
    EXPECT_EQ(saved.m, level.m);
    EXPECT_EQ(saved.t, level.t);

    Remove(Cell(4, 6));  // the blue path
    // Green loses its partner because the link is held on both sides, but its own prerequisite,
    // the red path, still stands and so does that rule.
    EXPECT_EQ(green->mirror(), nullptr);
    EXPECT_EQ(green->preRequisite(), layer->GetPair(Cell(2, 2))->start.Get());
    PuzzleLevel after;
    rules->SaveLevel(after);
    EXPECT_TRUE(after.m.empty());
    EXPECT_TRUE(after.t.empty());
}

// Two slightly different yellows share one name, and white is listed as Universal. A color without
// a name is written out with its components rounded to whole numbers, so 0.2, 0.6, 0.4 reads as 0,
// 1, 0.
TEST(ColorDropdown, NamesTheColorsOfItsList) {
    engine::HeadlessWorld world;
    ColorDropdown* names = nullptr;
    engine::Dropdown* dropdown = nullptr;
    world.Build([&](engine::Scene& scene) {
        engine::GameObject& object = scene.CreateObject("Colors");
        dropdown = &object.AddComponent<engine::Dropdown>();
        names = &object.AddComponent<ColorDropdown>();
    });
    names->UpdateDropdown({kRed,
                           kGreen,
                           kBlue,
                           kYellow,
                           {1, 0.92156863f, 0.015686275f, 1},
                           {1, 0, 1, 1},
                           {0, 1, 1, 1},
                           Rgba::White(),
                           {0.2f, 0.6f, 0.4f, 1}});
    EXPECT_EQ(dropdown->options,
              (std::vector<std::string>{"Red", "Green", "Blue", "Yellow", "Yellow", "Magenta",
                                        "Cyan", "Universal", "RGBA(0, 1, 0, 1)"}));
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(LayerEditor, ThePathColorDropdownFollowsTheFreeColors) {
    Build({kRed, kGreen, kBlue, kYellow});
    engine::GameObject& object = world.engine.activeScene()->CreateObject("Path colors");
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    object.AddComponent<PathColorDropdown>().pathEditor = layer;
    // The dropdown joins a world that is already running, so a frame has to pass before its
    // options are read.
    world.Step();
    EXPECT_EQ(dropdown.options, (std::vector<std::string>{"Red", "Green", "Blue", "Yellow"}));
    PlacePath(Cell(2, 2), Cell(4, 2));
    EXPECT_EQ(dropdown.options, (std::vector<std::string>{"Green", "Blue", "Yellow"}));
}

// This list starts with Universal, ahead of the path colors, so a color's index here is one higher
// than in the palette: Red is 1, and the selected 0 means Universal.
TEST(LockColorDropdown, ListsTheShuffleLayersLockColors) {
    engine::HeadlessWorld world;
    engine::Dropdown* dropdown = nullptr;
    world.Build([&](engine::Scene& scene) {
        auto& paths = scene.CreateObject("Paths").AddComponent<StartFinishEditor>();
        paths.editMode = false;
        paths.pathColors = {kRed, kGreen, kBlue};
        auto& shuffle = scene.CreateObject("Shuffle").AddComponent<ShuffleEditor>();
        shuffle.editMode = false;
        shuffle.pathEditor = &paths;
        engine::GameObject& object = scene.CreateObject("Lock colors");
        dropdown = &object.AddComponent<engine::Dropdown>();
        object.AddComponent<LockColorDropdown>().pathEditor = &shuffle;
    });
    world.Step();
    EXPECT_EQ(dropdown->options, (std::vector<std::string>{"Universal", "Red", "Green", "Blue"}));
    EXPECT_EQ(dropdown->value(), 0);
}

TEST(PathPalette, SixColorsThatAddUpToWhiteInPairsEachWithItsOwnSymbol) {
    const auto& palette = PathPalette();
    // Stops the test here if there are fewer than six colors, since the loop below reads up to
    // index 5.
    ASSERT_GE(palette.size(), 6u);
    std::set<models::MarkerSymbol> symbols;
    for (const PaletteColor& entry : palette) symbols.insert(entry.symbol);
    EXPECT_EQ(symbols.size(), palette.size());
    EXPECT_FALSE(symbols.contains(PathSymbolOf(Rgba::White())));
    // Colors three places apart are complements: 0 with 3, 1 with 4 and 2 with 5. Alpha is set to
    // 1 and not added, as two opaque colors would give 2 and never equal white.
    for (std::size_t i = 0; i < 3; ++i) {
        Rgba sum{palette[i].color.r + palette[i + 3].color.r,
                 palette[i].color.g + palette[i + 3].color.g,
                 palette[i].color.b + palette[i + 3].color.b, 1};
        EXPECT_EQ(sum, Rgba::White()) << palette[i].name << " + " << palette[i + 3].name;
    }
}

}  // namespace
