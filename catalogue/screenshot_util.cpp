/*
 * Builds the paths of level pictures, player screenshots and solution pictures, and takes, checks
 * and deletes those files. A level picture is drawn by a second camera in a routine that spans the
 * end of a frame; the other two are captures of the screen. Start ties this to the game: a
 * starting round takes the level picture, and a saved or deleted level loses it. The current level
 * comes from SaveManager's statics, and failures are logged, so a lost picture does not stop the
 * game.
 */
#include "catalogue/screenshot_util.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "engine/data_folders.h"
#include "engine/log.h"
#include "engine/render/camera_target.h"
#include "engine/render/capture.h"
#include "engine/text_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPictureFolder = "imgs";
constexpr const char* kScreenshotFolder = "screenshots";
constexpr const char* kSolutionFolder = "solutions";
constexpr const char* kPictureSuffix = ".png";

// folder / name inside the user data folder, with every folder on the way made.
std::string FileInside(const fs::path& folder, const std::string& name) {
    // Joined before any folder is made, so a name that is refused for leaving the folder creates
    // nothing on disk.
    const fs::path path = engine::JoinInside(engine::UserDataFolder() / folder, name);
    fs::create_directories(path.parent_path());
    return path.string();
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

std::string ScreenshotUtil::GetDirForType(LevelType levelType) {
    // Any type other than Full and Extra lands in "user".
    const char* sub = levelType == LevelType::Full    ? "full"
                      : levelType == LevelType::Extra ? "extra"
                                                      : "user";
    return (fs::path(kPictureFolder) / sub).string();
}

std::string ScreenshotUtil::GetScreenshotPath(const std::string& levelName, LevelType levelType) {
    return FileInside(GetDirForType(levelType), levelName + kPictureSuffix);
}

std::string ScreenshotUtil::GetUserScreenshotPath(const std::string& levelName) {
    const fs::path level(levelName);
    // For "full/01" on 14 March at 15:09:26 this gives "0314_150926_full_01.png". A level path
    // without a folder leaves two underscores in a row.
    const std::string name = TimeStamp(LocalNow()) + "_" + level.parent_path().string() + "_" +
                             level.filename().string() + kPictureSuffix;
    // The folder of the level path becomes part of the name, so no '/' may stay in it.
    std::string flat = name;
    for (char& ch : flat)
        if (ch == '/') ch = '_';
    return FileInside(kScreenshotFolder, flat);
}

std::string ScreenshotUtil::TimeStamp(const std::tm& local) {
    // The stamp has 4 + 1 + 6 = 11 characters and a terminating zero, which fits into 16.
    char text[16] = {};
    std::strftime(text, sizeof text, "%m%d_%H%M%S", &local);
    return text;
}

void ScreenshotUtil::Start() {
    if (saveMan) {
        // A saved level is treated like a deleted one because its old picture may no longer match
        // the board.
        auto changed = [this](const std::string& levelName) { DeleteScreenshot(levelName); };
        saveMan->onLevelDeleted.Add(this, changed);
        saveMan->onLevelSaved.Add(this, changed);
    }
    if (PuzzleGameHandler* round = EnsureHandler(*this); round && autoTakeScreen)
        round->onGameBeforeStart().Add(this, [this] { TakeScreenshot(); });
}

void ScreenshotUtil::TakeScreenshot() {
    try {
        const std::string path =
            GetScreenshotPath(SaveManager::asyncLoadPath, SaveManager::levelType);
        // With overwrite off, an existing file ends the matter here, before the second camera is
        // touched.
        if (overwrite || !fs::exists(path)) StartRoutine(TakePicture(path));
    } catch (const std::exception& error) {
        engine::Log::Warn(std::string("No level picture: ") + error.what());
    }
}

// The path is taken by value because the routine outlives the call that started it and needs the
// text after its wait.
engine::Routine ScreenshotUtil::TakePicture(std::string path) {
    engine::Camera* main = engine::Camera::main(engine());
    auto* target = screenCam ? screenCam->GetComponent<engine::CameraTarget>() : nullptr;
    if (!main || !target || !target->texture) {
        engine::Log::Warn("No level picture: the scene has no picture camera");
        co_return;
    }
    // The picture camera sees what the player sees, drawn this frame into its own target.
    engine::GameObject& eye = screenCam->gameObject();
    eye.transform().SetPosition(main->transform().position());
    eye.transform().SetRotation(main->transform().rotation());
    screenCam->fieldOfView = main->fieldOfView;
    // The camera has to be active before the wait so that this frame is drawn into its target; the
    // capture after EndOfFrame then reads the finished image.
    eye.SetActive(true);
    co_await engine::EndOfFrame();
    std::optional<engine::PixelBuffer> picture =
        engine::FrameCapture::Of(engine()).CaptureRenderTexture(*target->texture);
    // Switched off before the result is looked at, so the camera does not stay on when there is no
    // picture. The reference is tested again because the wait lies in between.
    if (screenCam) screenCam->gameObject().SetActive(false);
    if (!picture) co_return;  // nothing renders: headless
    // The catch in TakeScreenshot no longer covers this part, which runs after the wait, so write
    // errors are handled here.
    try {
        engine::WriteBinary(path,
                            engine::EncodeImage(*picture, engine::ImageFormat::Jpeg, kJpegQuality));
    } catch (const std::exception& error) {
        engine::Log::Warn(std::string("No level picture: ") + error.what());
    }
}

void ScreenshotUtil::Capture(const std::string& path) {
    engine::FrameCapture::Of(engine()).CaptureScreenshot(path);
}

void ScreenshotUtil::TakeUserScreenshot(const std::string& levelName) {
    try {
        const std::string path = GetUserScreenshotPath(levelName);
        Capture(path);
        StopAllRoutines();
        StartRoutine(CheckScreenshot(path, kCheckSeconds));
    } catch (const std::exception& error) {
        engine::Log::Warn(std::string("Screenshot failed: ") + error.what());
    }
}

engine::Routine ScreenshotUtil::CheckScreenshot(std::string path, float seconds) {
    // Polls for the file instead of assuming it exists when Capture returns. With 5 seconds and
    // steps of 0.5 it looks ten times, first after half a second; if the file never appears, no
    // event is raised.
    for (float left = seconds; left > 0; left -= kCheckInterval) {
        co_await engine::WaitForSeconds(kCheckInterval);
        if (fs::exists(path)) {
            onUserScreenshot.Raise(kScreenshotTaken);
            co_return;
        }
    }
}

void ScreenshotUtil::TakeSolveScreenshot() {
    try {
        // The level's folder is kept here: "full/01" is written to "solutions/full/01.png".
        Capture(FileInside(kSolutionFolder, SaveManager::asyncLoadPath + kPictureSuffix));
    } catch (const std::exception& error) {
        engine::Log::Warn(std::string("Screenshot failed: ") + error.what());
    }
}

void ScreenshotUtil::DeleteScreenshot(const std::string& levelName) {
    try {
        // Removing a file that does not exist is no error, so levels without a picture pass
        // quietly. The folder comes from the current SaveManager::levelType, which must be the
        // type of the named level.
        fs::remove(GetScreenshotPath(levelName, SaveManager::levelType));
    } catch (const std::exception& error) {
        engine::Log::Warn(std::string("Level picture not deleted: ") + error.what());
    }
}
