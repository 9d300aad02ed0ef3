/*
 * Opens the level editor in a hidden window and tests it from the outside, through rendered
 * pictures, button presses and SDL events. The level is handed over in static fields that must be
 * set before the window is built and cleared after it is gone. Frames are run by hand at a fixed
 * step, so whatever a press or an event sets off shows after the next frames. Without a display
 * the tests are skipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/window/game_window.h"
#include "board/save_manager.h"
#include "catalogue/qr_handler.h"
#include "catalogue/qr_scan.h"
#include "engine/render/capture.h"
#include "engine/render/image_file.h"
#include "engine/ui/ui.h"
#include "scenes/editor_hand_over.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/example_level.h"

using tileways::window::GameWindow;
using tileways::window::PuzzleWindowOptions;
using tileways::window::WindowError;

namespace {

// The editor in a hidden window, opened on the example level.
class WindowEditor : public testing::Test {
protected:
    void SetUp() override {
        EditorHandOver::levelName = "level";
        EditorHandOver::levelText = testkit::kOnePathLevel;
        PuzzleWindowOptions options;
        options.window.hidden = true;
        options.window.vsync = false;
        options.sound = false;
        try {
            game = std::make_unique<GameWindow>(options, kEditorSceneIndex);
        } catch (const WindowError& e) {
            GTEST_SKIP() << "no display to edit on: " << e.what();
        }
        Frames(5);
    }
    // Runs after a skipped SetUp too, when `game` is still null. The window goes first; then the
    // static fields are put back, as they would otherwise carry over into the next test in this
    // process.
    void TearDown() override {
        game.reset();
        EditorHandOver::levelName.clear();
        EditorHandOver::levelText.reset();
        SaveManager::levelType = LevelType::Full;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) game->app().RunFrame(1.0f / 60.0f);
    }
    // The capture is requested before the frame that it records and can be fetched after it.
    // EXPECT is used since ASSERT cannot return from a function with a result; a failed capture
    // gives an empty buffer.
    engine::PixelBuffer Picture() {
        game->app().CaptureNextFrame();
        Frames(1);
        auto picture = game->app().TakeCapture();
        EXPECT_TRUE(picture.has_value());
        return picture ? *picture : engine::PixelBuffer{};
    }
    // Finds a button by its object's name, so "Share" looks for "Share button". It returns right
    // after the press, and a failure here ends this helper but not the test that called it.
    void Press(const std::string& caption) {
        for (engine::Button* button : game->engine().FindObjectsOfType<engine::Button>())
            if (button->gameObject().name == caption + " button") {
                button->Press();
                Frames(3);
                return;
            }
        FAIL() << "no button " << caption;
    }

    testkit::TempDir user;
    testkit::ScopedEnv userEnv{"TILEWAYS_USER_DATA", user.Path().string()};
    std::unique_ptr<GameWindow> game;
};

TEST_F(WindowEditor, TheBoardShowsBetweenThePanelsAndTheShareScreenShowsAReadableCode) {
    engine::PixelBuffer editor = Picture();
    ASSERT_FALSE(editor.empty());
    // Grass in the middle, the tool bar's dark panel at the left edge.
    const engine::Rgba middle = editor.At(editor.width / 2, editor.height * 3 / 4);
    EXPECT_GT(middle.g, middle.r);
    EXPECT_GT(middle.g, middle.b);
    const engine::Rgba tools = editor.At(4, editor.height - 10);
    EXPECT_LT(tools.g, 0.3f);

    Press("Share");
    engine::PixelBuffer share = Picture();
    std::string text;
    // Reads the code from the rendered window, so drawing, scaling and encoding all have to work
    // for the level to come back.
    ASSERT_TRUE(QRHandler::Decode(share.rgba, share.width, share.height, text));
    PuzzleLevel shown;
    ASSERT_TRUE(SaveManager::DeserializeLevelDirect(text, shown));
    EXPECT_EQ(shown.r, (std::vector<std::int32_t>{40, 41, 42}));
    EXPECT_EQ(shown.n, "level");
}

TEST_F(WindowEditor, APictureDroppedOnTheScannerIsScanned) {
    const auto code = user.Path() / "code.png";
    engine::SaveImage(
        engine::Enlarge(engine::ToPixels(*QRHandler::GenerateQR(testkit::kOnePathLevel)), 2), code);
    // The scanner has to be open before the drop, as the event is meant for it.
    Press("Scan QR code");
    auto* scan = game->engine().FindObjectOfType<QRScan>();
    ASSERT_NE(scan, nullptr);
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // SDL expects the file name of a drop event in memory of its own, to be released with
    // SDL_free, so a pointer into `code` would not do.
    drop.drop.file = SDL_strdup(code.c_str());
    drop.drop.windowID = SDL_GetWindowID(game->app().sdlWindow());
    SDL_PushEvent(&drop);
    Frames(2);
    EXPECT_EQ(scan->validText->text, "Scan valid!");
    EXPECT_EQ(scan->saveName->text(), "level");
}

}  // namespace
