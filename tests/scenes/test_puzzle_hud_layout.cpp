// The HUD as the game scene builds it, on the reference screen of 1280 x 720 pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/grid_geometry.h"
#include "board/level_document.h"
#include "board/save_manager.h"
#include "board/tile_navigator.h"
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

// One car on a straight road of six cells.
PuzzleLevel Crossroads() {
    // The path starts in column 2 and ends in column 7, the first and last of the six road cells,
    // so it has a single goal.
    PuzzleLevel level = gameworld::Level(gameworld::Row(gameworld::Cell(2, 5), 6));
    level.s = {StartBlockData{{gameworld::Cell(2, 5)}, {gameworld::Cell(7, 5)}, 0, {}}};
    return level;
}

// The game scene on a screen of a given size.
class HudScene {
public:
    // The name is static and would otherwise still be set when the next scene or test starts.
    ~HudScene() { SaveManager::asyncLoadName.clear(); }

    // Builds the scene and returns one frame after the before-start phase, or past the start when
    // toTheStart is set. The screen size is set before the build, so the scene meets it from its
    // first frame. An ASSERT that fails in here ends only this method, not the test that called
    // it.
    void Start(bool timer, const PuzzleLevel& level = Crossroads(),
               engine::Vec2 screen = {1280, 720}, bool toTheStart = true) {
        SaveManager::asyncLoadName = "Crossroads";
        engine::Screen::Of(world.engine).width = static_cast<int>(screen.x);
        engine::Screen::Of(world.engine).height = static_cast<int>(screen.y);
        PuzzleSceneSettings settings;
        settings.useStoredSettings = false;
        settings.recordProgress = false;
        settings.enableTimer = timer;
        // The level travels as text inside the settings, so no level file has to be written.
        settings.levelText = WriteLevelDocument(level);
        world.Build([settings](engine::Scene& scene) { BuildPuzzleGameScene(scene, settings); },
                    kGameSceneIndex, kGameSceneName);
        hud = world.engine.FindObjectOfType<PuzzleUIHandler>();
        ASSERT_NE(hud, nullptr);
        // Stays false when the scene has no PuzzleGameHandler, and then the wait below fails
        // instead of passing unnoticed.
        bool placed = false;
        if (auto* round = world.engine.FindObjectOfType<PuzzleGameHandler>())
            round->onGameBeforeStart().Add([&placed] { placed = true; });
        ASSERT_TRUE(world.RunUntil([&placed] { return placed; }, 3));
        world.Step();  // the frame after: the frame has told the camera where the board goes
        if (toTheStart) world.RunFor(3);  // past the shuffle and the start
    }
    // Where the level's tiles lie on the screen: the box around everything they draw.
    Rect BoardRect() const {
        const engine::GameObject* roads = world.engine.activeScene()->FindByName("Roads");
        return ScreenBox(*engine::RenderBounds(*roads, true));
    }
    // Projects all eight corners, because which of them end up outermost on the screen depends on
    // the camera. The three bits of the counter pick the maximum or minimum on x, y and z: corner
    // 5 is binary 101 and takes the maximum x, minimum y and maximum z.
    Rect ScreenBox(const engine::Bounds& box) const {
        const engine::Camera& eye = *engine::Camera::main(world.engine);
        // Starts inside out, so that the first projected corner replaces both limits.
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

    // Rectangles that merely share an edge do not overlap, since the intersection needs both a
    // width and a height above zero.
    static bool Overlap(const Rect& a, const Rect& b) {
        const Rect both = Rect::Intersect(a, b);
        return both.width > 0 && both.height > 0;
    }
    bool OnScreen(const Rect& r) const {
        const engine::Screen& screen = engine::Screen::Current(world.engine);
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(screen.width) &&
               r.y + r.height <= static_cast<float>(screen.height);
    }
    const engine::GameObject& Named(const char* name) const {
        return *world.engine.activeScene()->FindByName(name);
    }
    // What the top bar, the counters and the rule column leave of the screen.
    Rect FreeArea() const {
        const engine::Screen& screen = engine::Screen::Current(world.engine);
        const float width = static_cast<float>(screen.width);
        const Rect bar = engine::ScreenRectOf(Named("Top bar"));
        const Rect counters = engine::ScreenRectOf(Named("Counters"));
        const Rect rules = engine::ScreenRectOf(*hud->infoPanel);
        // Screen y grows upwards, so the bar's y is its lower edge and the counters' max().y their
        // upper edge. The rule column is left out here, as it is folded away on such a screen.
        if (counters.width >= width - 1)  // folded into a strip along the bottom
            return Rect::MinMax({0, counters.max().y}, {width, bar.y});
        // With the counters at the left and the rules at the right, the free area reaches down to
        // the bottom edge.
        return Rect::MinMax({counters.max().x, 0}, {rules.x, bar.y});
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
    // Compares whole texts, so a caption is not found inside a longer line.
    bool Shows(const std::string& text) {
        const std::vector<std::string> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    engine::HeadlessWorld world{1.0f / 60.0f};
    PuzzleUIHandler* hud = nullptr;
};

// HudScene itself is no gtest fixture, which lets a test also create scenes of its own, as the
// loop over several screens does.
class HudLayout : public ::testing::Test, public HudScene {};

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
        // Starting at i + 1 compares each pair once: six parts give 5 + 4 + 3 + 2 + 1 = 15
        // comparisons.
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(rect, RectOf(parts[j])))
                << parts[i]->gameObject().name << " and " << parts[j]->gameObject().name;
    }
    // The message line keeps to the band below the board.
    EXPECT_FALSE(Overlap(RectOf(hud->gameInfo.Get()), board));
    EXPECT_TRUE(OnScreen(RectOf(hud->gameInfo.Get())));
}

TEST_F(HudLayout, TheLevelFillsWhatTheHudLeavesFreeOnEveryScreen) {
    using gameworld::Cell;
    using gameworld::Row;
    // The path runs from the first listed cell to the last, so the order of the cells matters and
    // the list must not be empty.
    auto level = [](std::vector<std::int32_t> roads) {
        PuzzleLevel l = gameworld::Level(roads);
        l.mm = 0;  // no reach beyond the tiles: the level is its road
        l.s = {StartBlockData{{roads.front()}, {roads.back()}, 0, {}}};
        return l;
    };
    // The column takes rows 1 to 13 of column 9; the block takes columns 8 to 10 of rows 6 to 8,
    // nine tiles in all.
    std::vector<std::int32_t> tall, block;
    for (int row = 1; row < 14; ++row) tall.push_back(Cell(9, row));
    for (int row = 6; row < 9; ++row)
        for (std::int32_t cell : Row(Cell(8, row), 3)) block.push_back(cell);
    // Two rows of 17 make 34 tiles, and the path goes from column 1 of row 6 to column 17 of row
    // 7.
    const PuzzleLevel strip = level([] {
        std::vector<std::int32_t> r = Row(Cell(1, 6), 17), more = Row(Cell(1, 7), 17);
        r.insert(r.end(), more.begin(), more.end());
        return r;
    }());
    struct Case {
        const char* what;
        // Held by reference, so the levels named in the list must outlive the loop.
        const PuzzleLevel& level;
        engine::Vec2 screen;
    };
    const PuzzleLevel column = level(tall), square = level(block), road = level(Row(Cell(4, 3), 3));
    for (const Case& c : {
             Case{"a strip 17 wide and 2 deep", strip, {1280, 720}},
             Case{"a strip 17 wide and 2 deep", strip, {800, 600}},
             Case{"a strip 17 wide and 2 deep", strip, {600, 900}},
             Case{"a column 13 deep", column, {1920, 1080}},
             Case{"a column 13 deep", column, {800, 600}},
             Case{"a small square", square, {1280, 720}},
             Case{"a small square", square, {1024, 768}},
             Case{"one short road", road, {800, 600}},
         }) {
        // Each case needs a fresh world. It is measured right after the camera has been placed,
        // without playing on past the start.
        HudScene scene;
        scene.Start(false, c.level, c.screen, false);
        const std::string what = std::string(c.what) + " on " + std::to_string(int(c.screen.x)) +
                                 "x" + std::to_string(int(c.screen.y));
        const Rect free = scene.FreeArea();
        const Rect board = scene.BoardRect();
        // One pixel of tolerance on each side absorbs rounding in the layout and the projection.
        EXPECT_GE(board.x, free.x - 1) << what;
        EXPECT_GE(board.y, free.y - 1) << what;
        EXPECT_LE(board.max().x, free.max().x + 1) << what;
        EXPECT_LE(board.max().y, free.max().y + 1) << what;
        // A level seldom has the shape of the free area, so only the larger of the two shares has
        // to reach 0.8. A board of 1000x120 in an area of 1100x600 would give shares of 0.91 and
        // 0.2, and pass.
        EXPECT_GE(std::max(board.width / free.width, board.height / free.height), 0.8f)
            << what << ": " << board.width << "x" << board.height << " of " << free.width << "x"
            << free.height;
        // The side columns keep to a fifth of the width together.
        if (free.width < c.screen.x - 1) {
            // Applies only when the columns stand beside the board; a folded layout leaves the
            // full width free. On 1280 pixels the columns may take 256 together, plus one for
            // rounding.
            EXPECT_LE(c.screen.x - free.width, c.screen.x / 5 + 1) << what;
        }
    }
}

TEST_F(HudLayout, TheReachOfTheTilesStaysInView) {
    // A single tile in the middle that may go two cells every way.
    PuzzleLevel level = gameworld::Level({gameworld::Cell(9, 7)});
    level.mm = 2;
    Start(false, level);
    // Two cells on either side of the tile's own make 2 + 1 + 2 = 5, at 12 world units a cell, so
    // the reach is a flat square of 60 by 60.
    const engine::Bounds reach(gameworld::Centre(gameworld::Cell(9, 7)), {5 * 12, 0, 5 * 12});
    const Rect seen = ScreenBox(reach), free = FreeArea();
    EXPECT_GE(seen.x, free.x - 1);
    EXPECT_GE(seen.y, free.y - 1);
    EXPECT_LE(seen.max().x, free.max().x + 1);
    EXPECT_LE(seen.max().y, free.max().y + 1);
    // The reach is square and the free area wider than high, so the height is the direction that
    // limits the view.
    EXPECT_GE(seen.height / free.height, 0.8f);
}

TEST_F(HudLayout, ANarrowScreenFoldsTheCountersIntoAStripAndTheRulesBehindTheirButton) {
    Start(true, Crossroads(), {800, 600});
    const Rect counters = engine::ScreenRectOf(Named("Counters"));
    EXPECT_NEAR(counters.width, 800, 1);
    EXPECT_NEAR(counters.y, 0, 1);
    // The division is between integers and gives 40, so the strip must stay below 40 pixels.
    EXPECT_LT(counters.height, 600 / 15);
    for (const char* caption : {"Goals", "Moves", "Points", "Time"}) EXPECT_TRUE(Shows(caption));
    EXPECT_FALSE(hud->infoPanel->activeInHierarchy());
    // The panel starts closed on this screen, so the first toggle opens it; on the wide reference
    // screen the first press closes it.
    hud->ToggleInfo();
    EXPECT_TRUE(hud->infoPanel->activeInHierarchy());
    EXPECT_TRUE(OnScreen(RectOf(hud->infoText.Get())));
}

TEST(RoundStart, TheGoalCountShowsFromTheFirstFrameAndTheSolvedBoardNever) {
    // Two paths, and a tile laid aside from the road that the round starts it on.
    using gameworld::Cell;
    // The first list is the road and the second the starting cells. They differ in one tile only,
    // which belongs on (3, 5) and starts on (3, 6).
    PuzzleLevel level =
        gameworld::Level({Cell(2, 5), Cell(3, 5), Cell(4, 5), Cell(2, 9), Cell(3, 9), Cell(4, 9)},
                         {Cell(2, 5), Cell(3, 6), Cell(4, 5), Cell(2, 9), Cell(3, 9), Cell(4, 9)});
    level.s = {StartBlockData{{Cell(2, 5)}, {Cell(4, 5)}, 0, {}},
               StartBlockData{{Cell(2, 9)}, {Cell(4, 9)}, 1, {}}};
    PuzzleSceneSettings settings;
    settings.useStoredSettings = false;
    settings.recordProgress = false;
    settings.levelText = WriteLevelDocument(level);
    // The second pass restarts a round that has already run for a while, so the same promises are
    // checked while the scene is being replaced.
    for (bool restart : {false, true}) {
        engine::HeadlessWorld world;
        world.Build([settings](engine::Scene& scene) { BuildPuzzleGameScene(scene, settings); },
                    kGameSceneIndex, kGameSceneName);
        if (restart) {
            world.RunFor(1);
            world.engine.FindObjectOfType<PuzzleGameHandler>()->RestartGame();
        }
        bool started = false;
        // Steps by hand instead of using RunUntil, because the checks must hold on every single
        // frame up to the start. The limit of 600 keeps a round that never starts from hanging the
        // test.
        for (int frame = 0; frame < 600 && !started; ++frame) {
            world.Step();
            PuzzleGameHandler* round = world.engine.FindObjectOfType<PuzzleGameHandler>();
            // Both objects are looked up anew in each frame, since a restart replaces them and a
            // kept pointer would go stale.
            PuzzleUIHandler* hud = world.engine.FindObjectOfType<PuzzleUIHandler>();
            if (!round || !hud) continue;  // between the scenes
            EXPECT_EQ(hud->goals->text, "0/2") << "frame " << frame;
            // While any tile stands off its starting cell, the board is hidden.
            const engine::GameObject* curtain = world.engine.activeScene()->FindByName("Curtain");
            // A scene without a curtain counts as not hidden, so the tiles must then already be
            // laid out.
            const bool hidden = curtain && curtain->activeInHierarchy();
            bool laidOut = false;
            // One tile on (3, 6) is enough to tell the layouts apart, because that cell is not
            // part of the road and the other five tiles start where they belong.
            for (const TileNavigator* tile : world.engine.FindObjectsOfType<TileNavigator>())
                laidOut |= gameworld::CellOf(tile->transform().position()) == Cell(3, 6);
            EXPECT_TRUE(hidden || laidOut)
                << "frame " << frame << (restart ? " after a restart" : "");
            // The handler being enabled marks the start of the round. It is read after the checks,
            // so the starting frame is covered as well.
            started = round->enabled();
        }
        EXPECT_TRUE(started);
    }
}

TEST_F(HudLayout, RoundWithoutTimerShowsTheTimePlayed) {
    Start(false);

    EXPECT_TRUE(hud->timeGO->activeInHierarchy());
    EXPECT_TRUE(Shows("Time"));
    // A find result of 0 means that the text begins with "0:0", as "0:03" does. The last digit is
    // left open, as it depends on when the clock began.
    EXPECT_EQ(hud->timer->text.find("0:0"), 0u) << hud->timer->text;
}

TEST_F(HudLayout, CaptionsAndRulesFollowTheLanguage) {
    Start(false);
    LocalizationManager* table = LocalizationManager::instance();
    ASSERT_NE(table, nullptr);

    // No frame is stepped between the switch and the checks, so the texts already on the screen
    // must change at once.
    table->SetCurrentLang("GER");

    for (const char* caption : {"Goals", "Moves", "Points", "Restart", "Rules"}) {
        const std::string german = table->Translate(caption);
        // Without this check, a table that hands back the key unchanged would let the next line
        // pass with the English caption.
        EXPECT_NE(german, caption);
        EXPECT_TRUE(Shows(german)) << german;
    }
    EXPECT_EQ(hud->infoText->text, table->Translate("Drag tiles to reconstruct paths") + "\n\n" +
                                       table->Translate("Movement radius") + " 2");
}

TEST_F(HudLayout, RuleTextsUseTheWordsOfTheCarTheme) {
    PuzzleLevel level = Crossroads();
    // The finish type and the goal type each bring in a rule line of their own, and both are
    // looked for below.
    level.f = FinishType::Universal;
    level.g = GoalType::RequiredGoal;
    Start(false, level);
    const std::string& rules = hud->infoText->text;
    EXPECT_NE(rules.find("Cars need to reach destination moving through each checkpoint"),
              std::string::npos)
        << rules;
    EXPECT_NE(rules.find("Destinations for cars are universal"), std::string::npos) << rules;
    // Leaving out the first letter catches the word of the other theme whether it is written
    // "Knight" or "knight".
    EXPECT_EQ(rules.find("night"), std::string::npos) << rules;
}

TEST_F(HudLayout, ButtonsRestartTheRoundAndToggleTheRules) {
    Start(false);
    std::vector<engine::Button*> buttons = world.engine.FindObjectsOfType<engine::Button>();
    auto named = [&](const std::string& name) {
        for (engine::Button* button : buttons)
            if (button->gameObject().name == name) return button;
        // The cast gives both return statements the same type, which the deduced return type of
        // the lambda requires.
        return static_cast<engine::Button*>(nullptr);
    };
    ASSERT_NE(named("Rules button"), nullptr);
    ASSERT_NE(named("Restart button"), nullptr);

    named("Rules button")->Press();
    EXPECT_FALSE(hud->infoPanel->activeSelf());

    // A raw pointer could not show that the old HUD is gone, whereas the Ref tests false once its
    // target is destroyed. After the step, hud and the collected buttons belong to the old scene
    // and must not be used, so the new HUD is looked up again.
    engine::Ref<PuzzleUIHandler> before = hud;
    named("Restart button")->Press();
    world.Step();
    EXPECT_FALSE(before);
    EXPECT_NE(world.engine.FindObjectOfType<PuzzleUIHandler>(), nullptr);
}

}  // namespace
