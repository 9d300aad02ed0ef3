/*
 * Runs the components that fill a round with props in a headless world. The fixture loads a
 * ten-cell road, a test adds a generator or loader and wires it to the editors, and the next world
 * step makes it work. A loader picks its prop set through the static SaveManager::asyncLoadPath
 * and falls back to generated props when the set cannot be used. Two further tests cover a prop
 * that makes its cell walkable and the randomizing of template instances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "board/prop_loader.h"
#include "board/prop_tile.h"
#include "board/puzzle_game_handler.h"
#include "board/road_prop_tile.h"
#include "board/save_manager.h"
#include "board/template_randomizer.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "paths/occupancy_rules.h"
#include "tests/board/editor_world.h"
#include "tests/testkit/environment.h"

using testworld::EditorWorld;

namespace {

const std::vector<std::int32_t> kRoad{40, 41, 42, 43, 44, 45, 46, 47, 48, 49};

class PropGeneration : public testing::Test {
protected:
    PropGeneration() {
        PuzzleLevel level;
        level.d = GridGeometry::BorderedGridSize();
        level.r = kRoad;
        w.roads->LoadLevel(level);
    }
    // The path is static and would otherwise carry over into the next test.
    ~PropGeneration() override { SaveManager::asyncLoadPath.clear(); }

    template <class Generator>
    Generator& Add() {
        // The editors are assigned after AddComponent, which is early enough because the component
        // does its work during the next world step.
        auto& generator =
            w.world.engine.activeScene()->CreateObject("Generator").AddComponent<Generator>();
        generator.roadEditor = w.roads;
        generator.propEditor = w.props;
        return generator;
    }

    // Writes the text as the prop set of a level and selects that level. levelPath may contain
    // folders: "chapter1/first" becomes props/chapter1/first.json, so the parent folders are
    // created first.
    void WriteSet(const std::string& levelPath, const std::string& text) {
        auto file = folders.App() / "props" / (levelPath + ".json");
        std::filesystem::create_directories(file.parent_path());
        engine::WriteText(file, text);
        SaveManager::asyncLoadPath = levelPath;
    }

    std::vector<PropTile*> Props() { return w.world.engine.FindObjectsOfType<PropTile>(); }

    // Declared before the world, so the folders are set up first and outlive it.
    testkit::TempDataFolders folders;
    EditorWorld w;
};

}  // namespace

TEST_F(PropGeneration, HalfAsManyPropsAsRoadCellsBesideTheRoadAndNoneSaved) {
    Add<PropGenerator>();
    w.world.Step();
    EXPECT_GE(w.props->GameGrid().size(), 1u);
    // Ten road cells at half as many props make 5 the ceiling. No seed is fixed here, so the test
    // checks bounds instead of an exact count.
    EXPECT_LE(w.props->GameGrid().size(), 5u);
    for (const auto& [cell, prop] : w.props->GameGrid()) {
        EXPECT_EQ(std::count(kRoad.begin(), kRoad.end(), cell), 0) << cell;
        EXPECT_TRUE(prop && prop->GetComponent<PropTile>());
    }
    PuzzleLevel level;
    w.props->SaveLevel(level);
    EXPECT_TRUE(level.h.empty());
}

TEST_F(PropGeneration, ALevelWithAPropSetGetsItAndNoGeneratedProps) {
    WriteSet("chapter1/first", R"({"props":[{"t":"Prop 1","x":18,"z":30,"r":90},
                                            {"t":"Prop 0","x":6,"z":6}]})");
    auto& loader = Add<PropLoader>();
    engine::GameObject& container = w.world.engine.activeScene()->CreateObject("Set Parent");
    loader.alternativeParent = &container;
    w.world.Step();

    // Props from a set stand under the given parent and are not entered in the editor's grid.
    EXPECT_TRUE(w.props->GameGrid().empty());
    ASSERT_EQ(container.childCount(), 1u);
    engine::GameObject& set = container.child(0);
    ASSERT_EQ(set.childCount(), 2u);
    EXPECT_EQ(set.child(0).name, "Prop 1");
    EXPECT_EQ(set.child(0).transform().position(), engine::Vec3(18, 0, 30));
    EXPECT_NEAR(set.child(0).transform().eulerAngles().y, 90, 0.01f);
    // Counting over the whole scene shows that nothing was generated beside the two props of the
    // set.
    EXPECT_EQ(Props().size(), 2u);
}

TEST_F(PropGeneration, WithoutAUsableSetTheLoaderGenerates) {
    // The three ways to have no usable set: no file, a file that is valid JSON but names an
    // unknown template, and a file cut off in the middle.
    const std::pair<const char*, const char*> sets[] = {
        {"missing", nullptr},
        {"unknown", R"({"props":[{"t":"Castle","x":18,"z":30}]})"},
        {"broken", R"({"props":[{"t":"Prop 0","x":18)"},
    };
    for (const auto& [name, text] : sets) {
        // Each case gets its own world, so props generated for an earlier case cannot satisfy the
        // check.
        EditorWorld fresh;
        PuzzleLevel level;
        level.d = GridGeometry::BorderedGridSize();
        level.r = kRoad;
        fresh.roads->LoadLevel(level);
        if (text) WriteSet(name, text);
        // Needed for the case without text, where WriteSet is not called and the path would
        // otherwise stay unset.
        SaveManager::asyncLoadPath = name;

        // The capture has to exist before the step below, in which the loader runs.
        engine::LogCapture log;
        auto& loader =
            fresh.world.engine.activeScene()->CreateObject("Loader").AddComponent<PropLoader>();
        loader.roadEditor = fresh.roads;
        loader.propEditor = fresh.props;
        fresh.world.Step();
        EXPECT_FALSE(fresh.props->GameGrid().empty()) << name;
        // A file that is present but unusable is logged; a missing one is an ordinary case and
        // passes silently.
        EXPECT_EQ(log.Contains("prop set"), text != nullptr) << name;
    }
}

TEST(RoadPropTile, ItsCellBecomesWalkableBeforeTheStart) {
    engine::HeadlessWorld world;
    PuzzleGameHandler* handler = nullptr;
    PuzzleEvaluator* rule = nullptr;
    world.Build([&](engine::Scene& scene) {
        engine::GameObject& round = scene.CreateObject("Round");
        rule = &round.AddComponent<SimplePuzzleEvaluator>();
        handler = &round.AddComponent<PuzzleGameHandler>();
        scene.CreateObject("Bridge").AddComponent<RoadPropTile>().transform().SetPosition(
            GridGeometry::GridToWorldPosition(60, GridGeometry::BorderedGridSize()));
    });
    world.Step();
    // After the first frame the tile exists but its cell is still closed; GameBeforeStart is what
    // opens it.
    EXPECT_FALSE(rule->IsWalkable(60));
    handler->GameBeforeStart();
    EXPECT_TRUE(rule->IsWalkable(60));
}

TEST(TemplateRandomizer, PicksAMaterialAndShowsEachPartOrNot) {
    engine::Random::SetGlobalSeed(11);  // repeatable draws
    engine::HeadlessWorld world;
    auto red = std::make_shared<engine::Material>("Red");
    auto blue = std::make_shared<engine::Material>("Blue");
    engine::Template prop("Tree", [&](engine::GameObject& root) {
        auto& randomizer = root.AddComponent<TemplateRandomizer>();
        randomizer.mesh = &root.AddComponent<engine::MeshRenderer>();
        randomizer.materials = {red, blue};
        for (int i = 0; i < 4; ++i) randomizer.props.push_back(&root.CreateChild("Part"));
    });
    std::vector<engine::GameObject*> trees;
    world.Build([&](engine::Scene& scene) {
        for (int i = 0; i < 10; ++i) trees.push_back(&prop.Instantiate(scene, nullptr));
    });
    world.Step();
    // The draws are done once the step has run, so the seed is cleared here to keep it from
    // steering other tests.
    engine::Random::ClearGlobalSeed();

    std::set<engine::Material*> used;
    std::size_t shown = 0;
    for (engine::GameObject* tree : trees) {
        used.insert(tree->GetComponent<engine::MeshRenderer>()->sharedMaterial.get());
        for (engine::GameObject* part : tree->children()) shown += part->activeSelf();
    }
    EXPECT_EQ(used, (std::set<engine::Material*>{red.get(), blue.get()}));
    EXPECT_GT(shown, 0u);
    // Ten trees with four parts each make 40, so staying strictly between 0 and 40 means some
    // parts were shown and some hidden.
    EXPECT_LT(shown, 40u);
}
