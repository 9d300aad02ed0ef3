#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "board/grid_geometry.h"
#include "board/puzzle_game_handler.h"
#include "engine/headless_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_bounds.h"
#include "engine/render/sprite_renderer.h"
#include "paths/car_navigator.h"
#include "paths/finish_block.h"
#include "paths/goal_evaluator.h"
#include "paths/path_palette.h"
#include "paths/path_symbol.h"
#include "paths/start_block.h"
#include "paths/universal_block.h"
#include "scenes/path_templates.h"

namespace {

engine::Vec3 Centre(int id) {
    return GridGeometry::GridToWorldPosition(id, GridGeometry::BorderedGridSize());
}

// One path per palette color, each from (2, row) to (6, row), in the given theme.
class PathLooks : public testing::TestWithParam<PathTheme> {
protected:
    void SetUp() override {
        world.Build([this](engine::Scene& scene) {
            engine::GameObject& round = scene.CreateObject("Round");
            round.AddComponent<GoalEvaluator>();
            handler = &round.AddComponent<PuzzleGameHandler>();
            scene.CreateObject("Level").tag = "LevelRoot";
            layer = &scene.CreateObject("Paths").AddComponent<StartFinishEditor>();
            layer->editMode = false;
            UsePathTemplates(*layer, GetParam());
        });
        PuzzleLevel level;
        level.d = GridGeometry::BorderedGridSize();
        for (int i = 0; i < static_cast<int>(PathPalette().size()); ++i)
            level.s.push_back({{2 + (i + 1) * 19}, {6 + (i + 1) * 19}, i, {}});
        level.u = {10 + 19};
        layer->LoadLevel(level);
        world.Step(2);  // the init phase creates the cars; their paint and symbols follow
    }

    std::vector<StartBlock*> Starts() const {
        std::vector<StartBlock*> starts;
        for (std::size_t i = 0; i < PathPalette().size(); ++i)
            starts.push_back(layer->GetPair(2 + int(i + 1) * 19)->start.Get());
        return starts;
    }

    engine::HeadlessWorld world;
    PuzzleGameHandler* handler = nullptr;
    StartFinishEditor* layer = nullptr;
};

// The symbol drawn in the first marker of a car or block.
const engine::Texture* SymbolOf(const engine::Component& thing) {
    const auto* symbol = thing.GetComponentInChildren<PathSymbol>();
    return symbol ? symbol->GetComponent<engine::SpriteRenderer>()->sprite.get() : nullptr;
}

TEST_P(PathLooks, EveryPathShowsItsColorAndASymbolOfItsOwn) {
    std::set<const engine::Texture*> symbols;
    for (StartBlock* start : Starts()) {
        CarNavigator* car = start->car();
        ASSERT_NE(car, nullptr);
        const engine::Texture* symbol = SymbolOf(*start);
        ASSERT_NE(symbol, nullptr);
        symbols.insert(symbol);
        // The finish carries the same symbol; the car none over it, so nothing hides the car.
        EXPECT_EQ(SymbolOf(*start->finishBlock.front()), symbol);
        EXPECT_EQ(SymbolOf(*car), nullptr);
        // Beside the car, off the middle of the cell it stands on.
        const engine::Vec3 offset =
            start->GetComponentInChildren<PathSymbol>()->transform().position() -
            car->transform().position();
        EXPECT_GT(std::abs(offset.x) + std::abs(offset.z), 6.0f);
        bool painted = false;
        for (auto* part : car->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
            painted |= part->material().color == start->pathColor;
        EXPECT_TRUE(painted);
    }
    EXPECT_EQ(symbols.size(), PathPalette().size());
}

TEST_P(PathLooks, CarsAndBlocksFitTheirCell) {
    for (StartBlock* start : Starts()) {
        // The start's own marker; the path's other blocks are its children too.
        for (const engine::GameObject* thing :
             {&start->gameObject().child(0), &start->car()->gameObject()}) {
            auto bounds = engine::RenderBounds(*thing);
            ASSERT_TRUE(bounds.has_value());
            EXPECT_LE(bounds->size.x, 12.0f);
            EXPECT_LE(bounds->size.z, 12.0f);
        }
    }
}

TEST_P(PathLooks, TheUniversalGoalIsWhiteAndCounts) {
    EXPECT_EQ(handler->goals, 1);  // the cars register later, at the before-start phase
    EXPECT_EQ(handler->goalEvaluator()->uniGoals.size(), 1u);
    const auto* block = layer->uniGrid.begin()->second.Get();
    EXPECT_EQ(block->GetComponentInChildren<engine::SpriteRenderer>()->color,
              engine::Rgba::White());
    EXPECT_EQ(block->transform().position(), Centre(29));
}

INSTANTIATE_TEST_SUITE_P(Themes, PathLooks, testing::Values(PathTheme::Cars, PathTheme::Knights),
                         [](const auto& info) {
                             return info.param == PathTheme::Cars ? "Cars" : "Knights";
                         });

}  // namespace
