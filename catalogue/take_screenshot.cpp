/*
 * Captures the screen once per key press, not while the key is held; a standard exception from the
 * capture becomes a log warning and the game runs on.
 */
#include "catalogue/take_screenshot.h"

#include <exception>

#include "engine/data_folders.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/capture.h"

void TakeScreenshot::Update() {
    if (!engine::Input::Of(engine()).GetKeyDown(screenKey)) return;
    try {
        engine::FrameCapture::Of(engine()).CaptureScreenshot(
            engine::UserDataFolder() / "screenshot.png", superSize);
    } catch (const std::exception& error) {
        engine::Log::Warn(std::string("Screenshot failed: ") + error.what());
    }
}
