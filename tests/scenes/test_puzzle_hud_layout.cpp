// The HUD as the game scene builds it, on the reference screen of 1280 x 720 pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/grid_geometry.h"
#include "board/level_document.h"
#include "board/save_manager.h"
#include "catalogue/localization_manager.h"
#include "catalogue/puzzle_ui_handler.h"
#include "engine/camera.h"
#include "engine/headless_world.h"
#include "engine/render/render_bounds.h"
#include "engine/ui/ui.h"
#include "scenes/puzzle_game_scene.h"
#include "tests/scenes/game_world.h"

namespace {

using engine::Rect;

class HudLayout : public ::testing::Test {
protected:
    void Start(bool timer) {
        SaveManager::asyncLoadName = "Crossroads";
        PuzzleSceneSettings settings;
        settings.useStoredSettings = false;
        settings.recordProgress = false;
        settings.enableTimer = timer;
        // One car on a straight road of six cells.
        PuzzleLevel level = gameworld::Level(gameworld::Row(gameworld::Cell(2, 5), 6));
        level.s = {StartBlockData{{gameworld::Cell(2, 5)}, {gameworld::Cell(7, 5)}, 0, {}}};
        settings.levelText = WriteLevelDocument(level);
        world.Build([settings](engine::Scene& scene) { BuildPuzzleGameScene(scene, settings); },
                    kGameSceneIndex, kGameSceneName);
        hud = world.engine.FindObjectOfType<PuzzleUIHandler>();
        ASSERT_NE(hud, nullptr);
        world.RunFor(3);  // past the shuffle and the start
    }
    void TearDown() override { SaveManager::asyncLoadName.clear(); }

    // Where the level's tiles lie on the screen: the box around everything they draw.
    Rect BoardRect() const {
        const engine::Camera& eye = *engine::Camera::main(world.engine);
        const engine::GameObject* roads = world.engine.activeScene()->FindByName("Roads");
        const engine::Bounds box = *engine::RenderBounds(*roads, true);
        engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 point{corner & 1 ? box.max().x : box.min().x,
                                     corner & 2 ? box.max().y : box.min().y,
                                     corner & 4 ? box.max().z : box.min().z};
            const engine::Vec3 screen = eye.WorldToScreenPoint(point);
            low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
            high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
        }
        return Rect::MinMax(low, high);
    }

    static bool Overlap(const Rect& a, const Rect& b) {
        const Rect both = Rect::Intersect(a, b);
        return both.width > 0 && both.height > 0;
    }
    static bool OnScreen(const Rect& r) {
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= 1280 && r.y + r.height <= 720;
    }
    static Rect RectOf(const engine::Component* part) {
        return engine::ScreenRectOf(part->gameObject());
    }

    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (engine::Canvas* canvas : engine::CanvasesInDrawOrder(world.engine))
            for (std::string& text : engine::VisibleTexts(*canvas))
                texts.push_back(std::move(text));
        return texts;
    }
    bool Shows(const std::string& text) {
        const std::vector<std::string> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    engine::HeadlessWorld world{1.0f / 60.0f};
    PuzzleUIHandler* hud = nullptr;
};

TEST_F(HudLayout, ShowsLevelGoalsMovesPointsAndTimeBesideTheBoard) {
    Start(true);

    EXPECT_TRUE(Shows("Crossroads"));
    for (const char* caption : {"Goals", "Moves", "Points", "Time"}) EXPECT_TRUE(Shows(caption));
    EXPECT_TRUE(Shows("0/1"));
    EXPECT_TRUE(hud->timeGO->activeInHierarchy());

    const Rect board = BoardRect();
    const std::vector<const engine::Component*> parts = {hud->levelName.Get(), hud->goals.Get(),
                                                         hud->moves.Get(),     hud->points.Get(),
                                                         hud->timer.Get(),     hud->infoText.Get()};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Rect rect = RectOf(parts[i]);
        EXPECT_TRUE(OnScreen(rect)) << parts[i]->gameObject().name;
        EXPECT_FALSE(Overlap(rect, board)) << parts[i]->gameObject().name;
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(rect, RectOf(parts[j])))
                << parts[i]->gameObject().name << " and " << parts[j]->gameObject().name;
    }
    // The message line keeps to the band below the board.
    EXPECT_FALSE(Overlap(RectOf(hud->gameInfo.Get()), board));
    EXPECT_TRUE(OnScreen(RectOf(hud->gameInfo.Get())));
}

TEST_F(HudLayout, RoundWithoutTimerHidesTheTime) {
    Start(false);

    EXPECT_FALSE(hud->timeGO->activeInHierarchy());
    EXPECT_FALSE(Shows("Time"));
}

TEST_F(HudLayout, CaptionsAndRulesFollowTheLanguage) {
    Start(false);
    LocalizationManager* table = LocalizationManager::instance();
    ASSERT_NE(table, nullptr);

    table->SetCurrentLang("GER");

    for (const char* caption : {"Goals", "Moves", "Points", "Restart", "Rules"}) {
        const std::string german = table->Translate(caption);
        EXPECT_NE(german, caption);
        EXPECT_TRUE(Shows(german)) << german;
    }
    EXPECT_EQ(hud->infoText->text, table->Translate("Drag tiles to reconstruct paths") + "\n\n" +
                                       table->Translate("Movement radius") + " 2");
}

TEST_F(HudLayout, ButtonsRestartTheRoundAndToggleTheRules) {
    Start(false);
    std::vector<engine::Button*> buttons = world.engine.FindObjectsOfType<engine::Button>();
    auto named = [&](const std::string& name) {
        for (engine::Button* button : buttons)
            if (button->gameObject().name == name) return button;
        return static_cast<engine::Button*>(nullptr);
    };
    ASSERT_NE(named("Rules button"), nullptr);
    ASSERT_NE(named("Restart button"), nullptr);

    named("Rules button")->Press();
    EXPECT_FALSE(hud->infoPanel->activeSelf());

    engine::Ref<PuzzleUIHandler> before = hud;
    named("Restart button")->Press();
    world.Step();
    EXPECT_FALSE(before);
    EXPECT_NE(world.engine.FindObjectOfType<PuzzleUIHandler>(), nullptr);
}

}  // namespace
