/*
 * Plays the way from the menu into a level in a hidden window, with real SDL mouse events and
 * checks on rendered pixels. The fixture writes a campaign of one level before the window opens,
 * and the test then waits for the level card, clicks it, waits for the load button, clicks that
 * and waits for the round to be enabled. Objects are looked up again in every waiting frame, as
 * they appear while the game runs. Positions are in engine coordinates with y up and are flipped
 * for SDL and for pictures.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/window/game_window.h"
#include "board/grid_geometry.h"
#include "board/puzzle_game_handler.h"
#include "catalogue/level_button_initializer.h"
#include "catalogue/load_async.h"
#include "engine/camera.h"
#include "engine/render/capture.h"
#include "engine/text_file.h"
#include "engine/ui/rect_transform.h"
#include "scenes/ui_kit.h"
#include "tests/testkit/environment.h"

using tileways::window::GameWindow;
using tileways::window::PuzzleWindowOptions;
using tileways::window::WindowError;

namespace fs = std::filesystem;

namespace {

// At 60 frames a second this is ten seconds of game time for each wait.
constexpr int kMaxFrames = 600;

// The game in a hidden window, started on its menu with a campaign of one level.
class WindowMenu : public testing::Test {
protected:
    void SetUp() override {
        // The data has to be in place before the window is built. The name "Roads/one" leads to
        // campaign/Roads/one.sav, and the folder must exist before the file is written.
        engine::WriteText(folders.App() / "ScenesList", R"({"campaignNames":["Roads/one"]})");
        fs::create_directories(folders.App() / "campaign" / "Roads");
        engine::WriteText(folders.App() / "campaign" / "Roads" / "one.sav",
                          R"({"d":{"x":19,"y":15},"r":[40,41,42,43,44,45,46],)"
                          R"("rs":[40,41,42,62,44,45,46],"s":[{"s":[40],"f":[46],"c":0,"r":[]}],)"
                          R"("n":"one"})");
        PuzzleWindowOptions options;
        options.window.hidden = true;
        options.window.vsync = false;
        options.sound = false;
        try {
            game = std::make_unique<GameWindow>(options);
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no display to play on: " << e.what();
        }
    }

    void Frame() { game->app().RunFrame(1.0f / 60.0f); }
    // The request applies to the next frame, so exactly one frame runs between asking and taking.
    engine::PixelBuffer Picture() {
        game->app().CaptureNextFrame();
        Frame();
        auto picture = game->app().TakeCapture();
        EXPECT_TRUE(picture.has_value());
        return picture ? *picture : engine::PixelBuffer{};
    }
    // The pixel where the window shows a screen point of the engine (y up).
    engine::Rgba At(const engine::PixelBuffer& image, engine::Vec2 screen) {
        const engine::Screen& size = engine::Screen::Current(game->engine());
        // The picture may differ in size from the screen, so the point is scaled first. With both
        // 720 high, y = 4 lands on row 716; y = 0 would give row 720, one past the last, so
        // callers stay above 0.
        return image.At(static_cast<int>(screen.x / size.width * image.width),
                        static_cast<int>((size.height - screen.y) / size.height * image.height));
    }
    // Moves, presses and releases with a frame after each step, so the game sees them one after
    // another and the pointer is over the target before the button goes down.
    void Click(engine::Vec2 screen) {
        const engine::Screen& size = engine::Screen::Current(game->engine());
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            const auto x = static_cast<Sint32>(screen.x);
            const auto y = static_cast<Sint32>(size.height - screen.y);
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.x = x;
                e.button.y = y;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
            }
            // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a
            // negative number on an error. A failure here leaves Click, but the calling test goes
            // on.
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            Frame();
        }
    }
    // Tests the condition before each frame, so nothing runs when it already holds, and once more
    // after the last frame.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kMaxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    testkit::TempDataFolders folders;
    std::unique_ptr<GameWindow> game;
};

TEST_F(WindowMenu, ShowsTheMenuAndALevelChosenThere) {
    QRLoadOnClick* card = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* list = game->engine().FindObjectOfType<QRExtraLevelButtonInitializer>();
        // `card` is set anew in each round and is null until the list has a button, so after the
        // wait it points to a started card.
        card = list && !list->buttons.empty() ? list->buttons.front().Get() : nullptr;
        return card && card->IsStarted();
    }));
    const engine::Vec2 cardPoint = engine::ScreenRectOf(card->gameObject()).center();
    const engine::PixelBuffer menu = Picture();
    // The card stands out from the menu's backdrop.
    const engine::Rgba backdrop =
        At(menu, {engine::Screen::Current(game->engine()).width - 4.0f, 4});
    // 40 units below the card's centre, as y points up.
    const engine::Rgba face = At(menu, {cardPoint.x, cardPoint.y - 40});
    EXPECT_NEAR(backdrop.g, ui_kit::kBackdrop.g, 0.05f);
    // Adds up the differences in green and blue, so a card that differs in one of them alone can
    // pass too.
    EXPECT_GT(std::abs(face.g - backdrop.g) + std::abs(face.b - backdrop.b), 0.08f);

    Click(cardPoint);
    LoadAsyncUIHandler* loading = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        loading = game->engine().FindObjectOfType<LoadAsyncUIHandler>();
        // The button exists before it can be used; the wait lasts until it is active, as a click
        // before that would be lost.
        return loading && loading->loadButton->activeSelf();
    }));
    Click(engine::ScreenRectOf(*loading->loadButton).center());
    ASSERT_TRUE(RunUntil([&] {
        auto* round = game->engine().FindObjectOfType<PuzzleGameHandler>();
        return round && round->enabled();
    }));

    // The board is drawn where the camera sees its road.
    const engine::PixelBuffer level = Picture();
    engine::Camera* camera = engine::Camera::main(game->engine());
    ASSERT_NE(camera, nullptr);
    // Cell 44 is in both lists of the level, `r` and `rs`, so its tile lies there from the start.
    // Cell 43 would not do: `rs` has 62 in its place.
    const engine::Vec3 road = camera->WorldToScreenPoint(
        GridGeometry::GridToWorldPosition(44, GridGeometry::BorderedGridSize()));
    const engine::Rgba asphalt = At(level, {road.x, road.y});
    // In a grey, red and blue are nearly equal, whatever the brightness of the light.
    EXPECT_LT(std::abs(asphalt.r - asphalt.b), 0.12f) << "a grey road, not grass or backdrop";
}

}  // namespace
