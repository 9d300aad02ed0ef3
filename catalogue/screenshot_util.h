#pragma once
// Pictures of the board and the player's screenshots, in the user data folder:
//   imgs/full|extra|user/<level path>.png   the board as a round first starts (JPEG bytes; the
//                                           browser shows it instead of the level's code)
//   screenshots/MMdd_HHmmss_<folder>_<file>.png   the player's screenshots (PNG)
//   solutions/<level path>.png              the screen of a solved round (PNG)
// A level saved again loses its picture, so its button shows the code again.

#include <ctime>
#include <string>

#include "board/level_types.h"
#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "core/events.h"
#include "core/handler_listener.h"
#include "engine/camera.h"
#include "engine/engine.h"

class ScreenshotUtil : public Orvanta::Ludexa::HandlerListener<PuzzleGameHandler> {
public:
    static constexpr const char* kScreenshotTaken = "Screenshot taken!";
    static constexpr int kJpegQuality = 85;
    static constexpr float kCheckSeconds = 5;
    static constexpr float kCheckInterval = 0.5f;

    TextEvent onUserScreenshot;  // kScreenshotTaken once the file exists
    bool overwrite = false;      // replace a level's existing picture
    bool autoTakeScreen = true;  // take the level picture when a round is about to start
    engine::Ref<SaveManager> saveMan;
    // Renders into its own target (a CameraTarget beside it); switched on only for a picture.
    engine::Ref<engine::Camera> screenCam;

    // The picture of the level the store hands over, unless it has one and !overwrite.
    void TakeScreenshot();
    void TakeUserScreenshot() { TakeUserScreenshot(SaveManager::asyncLoadPath); }
    void TakeUserScreenshot(const std::string& levelName);
    void TakeSolveScreenshot();
    void DeleteScreenshot(const std::string& levelName);

    // Throw std::invalid_argument for a level path that would leave the picture folder, and
    // std::filesystem::filesystem_error when the folder cannot be made.
    static std::string GetScreenshotPath(const std::string& levelName, LevelType levelType);
    static std::string GetUserScreenshotPath(const std::string& levelName);
    static std::string GetDirForType(LevelType levelType);
    // "MMdd_HHmmss" of a local time.
    static std::string TimeStamp(const std::tm& local);

protected:
    void Start() override;

private:
    engine::Routine TakePicture(std::string path);
    engine::Routine CheckScreenshot(std::string path, float seconds);
    void Capture(const std::string& path);
};
