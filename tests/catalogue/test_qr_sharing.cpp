/*
 * Checks the ways levels and their pictures are shared: scanning a QR code into a user level,
 * taking level pictures and user screenshots, and showing the share panel. In SharingTest a text
 * or picture goes through QRHandler to QRScan, which validates it and opens the save panel;
 * nothing is written until SaveLevel is called. Saving over an existing level also drops its
 * stored result and picture, through the links to the shared SaveManager. Level pictures come from
 * a fake renderer and are finished over frames, so tests step the world before looking for a file.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/puzzle_game_handler.h"
#include "board/save_manager.h"
#include "catalogue/progress_manager.h"
#include "catalogue/qr_handler.h"
#include "catalogue/qr_scan.h"
#include "catalogue/qr_share.h"
#include "catalogue/screenshot_util.h"
#include "engine/camera.h"
#include "engine/headless_world.h"
#include "engine/render/camera_target.h"
#include "engine/render/capture.h"
#include "engine/render/image_file.h"
#include "engine/text_file.h"
#include "engine/ui/ui.h"
#include "paths/goal_evaluator.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/example_level.h"

namespace fs = std::filesystem;

namespace {

// What a window would render: one flat color per picture, a new one each time.
struct FakeRenderer : engine::CaptureSource {
    // Grows by 40 with each picture and wraps at 256, giving 10, 50, 90 and so on, so pictures
    // taken one after another have different colors.
    std::uint8_t shade = 10;
    std::optional<engine::PixelBuffer> ReadScreen() override { return Flat(64, 48); }
    // Uses the texture's own size rather than the screen's 64 by 48, so the width of a saved
    // picture tells which source it came from.
    std::optional<engine::PixelBuffer> ReadRenderTexture(const engine::RenderTexture& t) override {
        return Flat(t.width, t.height);
    }
    engine::PixelBuffer Flat(int w, int h) {
        engine::PixelBuffer picture(w, h);
        // Every fourth byte is alpha and stays 255, so the picture is opaque; the other three
        // share one shade of gray.
        for (std::size_t i = 0; i < picture.rgba.size(); ++i)
            picture.rgba[i] = i % 4 == 3 ? 255 : shade;
        shade += 40;
        return picture;
    }
};

// Builds one scene with the round, the stores, the picture camera and the scanner panel. The raw
// pointers refer to components in that scene and are valid only as long as it is.
class SharingTest : public testing::Test {
protected:
    void SetUp() override {
        // Results and pictures are filed under this type and name, which is why the tests look for
        // imgs/user/mine.png.
        SaveManager::levelType = LevelType::User;
        SaveManager::asyncLoadPath = "mine";
        world.Build([&](engine::Scene& scene) {
            engine::GameObject& eye = scene.CreateObject("Main Camera");
            eye.tag = engine::Camera::kMainCameraTag;
            eye.transform().SetPosition({1, 50, 2});
            eye.AddComponent<engine::Camera>();
            engine::GameObject& pictureEye = scene.CreateObject("Picture Camera");
            auto& pictureCam = pictureEye.AddComponent<engine::Camera>();
            pictureEye.AddComponent<engine::CameraTarget>().texture =
                std::make_shared<engine::RenderTexture>(engine::RenderTexture{32, 24, "Board"});
            // The picture camera starts switched off and is meant to be on only while a picture is
            // taken, which a later test checks.
            pictureEye.SetActive(false);

            engine::GameObject& game = scene.CreateObject("Game");
            game.AddComponent<GoalEvaluator>();
            round = &game.AddComponent<PuzzleGameHandler>();
            store = &scene.CreateObject("Levels").AddComponent<SaveManager>();
            progress = &scene.CreateObject("Progress").AddComponent<ProgressManager>();
            progress->saveMan = store;
            shots = &scene.CreateObject("Screenshots").AddComponent<ScreenshotUtil>();
            shots->saveMan = store;
            shots->screenCam = &pictureCam;

            engine::GameObject& ui = scene.CreateObject("Scanner");
            handler = &ui.AddComponent<QRHandler>();
            scan = &ui.AddComponent<QRScan>();
            // QRScan gets its collaborators and its panel parts by hand here; a new member it
            // depends on has to be wired in this block too.
            scan->qrHandler = handler;
            scan->saveMan = store;
            scan->validText = &ui.CreateChild("Status").AddComponent<engine::Text>();
            scan->saveName = &ui.CreateChild("Name").AddComponent<engine::InputField>();
            scan->qrTex = &ui.CreateChild("Code").AddComponent<engine::RawImage>();
            saveUI = &ui.CreateChild("Save panel");
            scan->saveUI = saveUI;
        });
        // Installed before the first frame, so any capture has a source to read from.
        engine::FrameCapture::Of(world.engine).SetSource(&renderer);
        world.Step();
    }
    void TearDown() override {
        // The renderer is declared after the world and so is destroyed before it. Detaching it
        // here keeps the capture from holding a pointer to a dead object.
        engine::FrameCapture::Of(world.engine).SetSource(nullptr);
        SaveManager::levelType = LevelType::Full;
        SaveManager::asyncLoadPath.clear();
    }

    fs::path UserLevel(const std::string& name) const {
        return folders.User() / "levels" / (name + ".sav");
    }
    // The name ends in .png whatever the encoding inside; the pictures taken here hold JPEG data.
    fs::path Picture(const std::string& name) const {
        return folders.User() / "imgs" / "user" / (name + ".png");
    }
    const std::string& Status() const { return scan->validText->text; }

    testkit::TempDataFolders folders;
    engine::HeadlessWorld world;
    FakeRenderer renderer;
    PuzzleGameHandler* round = nullptr;
    SaveManager* store = nullptr;
    ProgressManager* progress = nullptr;
    ScreenshotUtil* shots = nullptr;
    QRHandler* handler = nullptr;
    QRScan* scan = nullptr;
    engine::GameObject* saveUI = nullptr;
};

TEST_F(SharingTest, OnlyLevelDocumentsAreTakenFromAScan) {
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {testkit::kOnePathLevel, true},       {"[1, 2, 3]", false},  // JSON, but no level document
        {R"({"r": "every road"})", false},     // a level key of the wrong kind
        {"https://example.org/level", false},  // not JSON at all
        {QRHandler::kNoCode, false},           // a picture without a code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        scan->Scan();
        std::vector<std::string> valid;
        scan->onScanValid.Add([&](const std::string& text) { valid.push_back(text); });
        // Raises the handler's event directly, so the check of the text is tested without a
        // picture or a camera.
        handler->onScanned.Raise(c.text);
        EXPECT_EQ(Status(), c.valid ? "Scan valid!" : "Invalid data!");
        EXPECT_EQ(saveUI->activeSelf(), c.valid);
        EXPECT_EQ(valid.size(), c.valid ? 1u : 0u);
        if (c.valid) {
            // The suggested name comes from the level document itself, whose n is "level".
            EXPECT_EQ(scan->saveName->text(), "level");
            ASSERT_TRUE(scan->qrTex->texture);
            // The panel shows a code for the scanned level, and it must read back as exactly the
            // same text.
            EXPECT_EQ(QRHandler::ReadQR(*scan->qrTex->texture), c.text);
        }
    }
    // A valid scan only offers the level; the file is written by SaveLevel, which this test never
    // calls.
    EXPECT_FALSE(fs::exists(folders.User() / "levels" / "level.sav"));
}

TEST_F(SharingTest, AScannedLevelReplacingAUserLevelStartsFresh) {
    // The player's own "mine", played and pictured.
    store->SaveLevelDirect("mine", R"({"r":[1],"n":"mine"})");
    // The result has to be stored after SaveLevelDirect, because saving a level removes its
    // earlier result.
    ProgressData won{4, 20, 10, 0};
    progress->SetProgress("mine", won);
    shots->TakeScreenshot();
    // The picture is not written within the call, so frames have to pass before the file can be
    // expected.
    world.Step(2);
    ASSERT_TRUE(fs::exists(Picture("mine")));
    EXPECT_EQ(engine::ReadBinary(Picture("mine").string()).at(0), 0xFF);  // JPEG inside

    handler->ScanPicture(engine::ToPixels(*QRHandler::GenerateQR(testkit::kOnePathLevel)));
    ASSERT_EQ(Status(), "Scan valid!");
    // Replaces the suggested name with that of the existing level, so the save overwrites it.
    scan->saveName->SetText("mine");
    scan->SaveLevel();

    EXPECT_EQ(Status(), "Level saved!");
    EXPECT_EQ(engine::ReadText(UserLevel("mine").string()),
              testkit::kOnePathLevel);  // n stays "level"
    // The old result and picture belonged to the replaced level, so both must be gone, although
    // the name is the same.
    ProgressData stored;
    EXPECT_FALSE(progress->GetProgress("mine", LevelType::User, stored));
    EXPECT_FALSE(fs::exists(Picture("mine")));
}

TEST_F(SharingTest, PicturesAndFilesThatHoldNoLevelAreRefused) {
    const fs::path noCode = folders.User() / "blank.png";
    engine::SaveImage(engine::PixelBuffer(40, 40), noCode);
    const fs::path broken = folders.User() / "broken.png";
    engine::WriteText(broken, "not a picture");
    // Three different failures, a picture without a code, a file that is no picture and a missing
    // file, all have to end in the same status with the save panel closed.
    for (const fs::path& file : {noCode, broken, folders.User() / "missing.png"}) {
        SCOPED_TRACE(file.string());
        scan->ScanFile(file);
        EXPECT_EQ(Status(), "Invalid data!");
        EXPECT_FALSE(saveUI->activeSelf());
    }
    // The counterpart that must succeed: a lossy JPEG read from disk, after the refusals above,
    // still gives a valid level.
    const fs::path code = folders.User() / "code.jpg";
    engine::SaveImage(
        engine::Enlarge(engine::ToPixels(*QRHandler::GenerateQR(testkit::kOnePathLevel)), 2), code);
    scan->ScanFile(code);
    EXPECT_EQ(Status(), "Scan valid!");
    // The fixture gives the handler no camera, so starting one can only report that.
    scan->StartCamera();
    EXPECT_EQ(Status(), "No camera found!");
}

TEST_F(SharingTest, ALevelKeepsItsFirstPictureUnlessOverwriting) {
    // The start of a round is what triggers the level picture; the test never calls TakeScreenshot
    // itself.
    round->GameBeforeStart();
    world.Step(2);
    const std::vector<std::uint8_t> first = engine::ReadBinary(Picture("mine").string());
    EXPECT_EQ(engine::DecodeImage(first).value().width, 32);  // the picture camera's target
    round->GameBeforeStart();
    world.Step(2);
    // A second picture would have another shade, so equal bytes prove that the first file was left
    // alone.
    EXPECT_EQ(engine::ReadBinary(Picture("mine").string()), first);
    shots->overwrite = true;
    round->GameBeforeStart();
    world.Step(2);
    EXPECT_NE(engine::ReadBinary(Picture("mine").string()), first);
    EXPECT_FALSE(shots->screenCam->gameObject().activeSelf());  // only on for a picture
}

TEST_F(SharingTest, PictureFoldersFollowTheLevelType) {
    EXPECT_EQ(ScreenshotUtil::GetDirForType(LevelType::Full), "imgs/full");
    EXPECT_EQ(ScreenshotUtil::GetDirForType(LevelType::Extra), "imgs/extra");
    EXPECT_EQ(ScreenshotUtil::GetDirForType(LevelType::User), "imgs/user");
    // Random levels share the user folder, just as their results share the user dictionary.
    EXPECT_EQ(ScreenshotUtil::GetDirForType(LevelType::Random), "imgs/user");
    EXPECT_EQ(ScreenshotUtil::GetScreenshotPath("chapter1/level1", LevelType::Full),
              (folders.User() / "imgs/full/chapter1/level1.png").string());
    // The folder exists because asking for the path above created it, including the chapter part
    // of the level name.
    EXPECT_TRUE(fs::is_directory(folders.User() / "imgs/full/chapter1"));
    // A level name must not lead out of the picture folder, so one that climbs up with ".." is
    // rejected with an exception instead of giving a path.
    EXPECT_THROW(ScreenshotUtil::GetScreenshotPath("../../escape", LevelType::User),
                 std::invalid_argument);
}

TEST_F(SharingTest, UserScreenshotsAreNamedByTimeFolderAndFile) {
    std::tm when{};
    // Months in std::tm count from 0, so 2 is written as 03. Each part is padded to two digits,
    // giving 0305 for the date and 170809 for the time.
    when.tm_mon = 2;  // March
    when.tm_mday = 5;
    when.tm_hour = 17;
    when.tm_min = 8;
    when.tm_sec = 9;
    EXPECT_EQ(ScreenshotUtil::TimeStamp(when), "0305_170809");
    struct Case {
        // The ending is an underscore, the folder, an underscore and the file name. A level
        // without a folder leaves that part empty, hence the two underscores in a row.
        std::string level, ending;
    } cases[] = {{"chapter1/level1", "_chapter1_level1.png"}, {"level", "__level.png"}};
    for (const Case& c : cases) {
        const fs::path path = ScreenshotUtil::GetUserScreenshotPath(c.level);
        EXPECT_EQ(path.parent_path(), folders.User() / "screenshots");
        const std::string name = path.filename().string();
        // The stamp takes 4 + 1 + 6 = 11 characters. Its digits depend on the clock, so only the
        // length and the separator are checked.
        EXPECT_EQ(name.size(), 11 + c.ending.size()) << name;
        EXPECT_EQ(name.substr(11), c.ending);
        EXPECT_EQ(name[4], '_');
    }
}

TEST_F(SharingTest, AUserScreenshotIsReportedOnceItsFileExists) {
    std::vector<std::string> told;
    shots->onUserScreenshot.Add([&](const std::string& text) { told.push_back(text); });
    shots->TakeUserScreenshot("chapter1/level1");
    // Takes over the pending request in place of the window, so the test decides when, and
    // whether, the file appears.
    auto requests = engine::FrameCapture::Of(world.engine).TakeScreenshotRequests();
    ASSERT_EQ(requests.size(), 1u);
    // More than a second passes without a file, and nothing may be reported; the message comes
    // only after the file has been written below.
    world.RunFor(1.2f);
    EXPECT_TRUE(told.empty());
    engine::SaveImage(engine::PixelBuffer(4, 4), requests[0].path);  // the window writes it
    world.RunFor(0.6f);
    EXPECT_EQ(told, std::vector<std::string>{"Screenshot taken!"});

    told.clear();
    shots->TakeUserScreenshot();  // never written: not reported
    // Long enough for a late report to show up, so silence here means that a screenshot without a
    // file is never announced within that time.
    world.RunFor(6);
    EXPECT_TRUE(told.empty());
}

TEST(QRShareTest, TheHintShowsForLevelsWithoutResult) {
    engine::HeadlessWorld world;
    QRShare* share = nullptr;
    world.Build([&](engine::Scene& scene) {
        engine::GameObject& root = scene.CreateObject("Share");
        share = &root.AddComponent<QRShare>();
        share->qrBackImage = &root.CreateChild("Back");
        // The hint and the code are children of the back image, so switching that one object on or
        // off shows or hides them together.
        share->validateImage = &share->qrBackImage->CreateChild("Hint");
        share->qrImage = &share->qrBackImage->CreateChild("Code").AddComponent<engine::RawImage>();
        share->qrName = &root.CreateChild("Name").AddComponent<engine::Text>();
        share->progress = &root.CreateChild("Progress").AddComponent<engine::Text>();
        share->gameInfo = &root.CreateChild("Info").AddComponent<engine::Text>();
    });
    auto code = QRHandler::GenerateQR(testkit::kOnePathLevel);
    // An empty result means the level has not been won yet, so the hint shows; with a result the
    // hint stays hidden and the text appears instead.
    for (const std::string& result : {std::string(), std::string("Best:\n4 Moves")}) {
        share->ShowShareScreen({code, "level", "by Ann", result});
        EXPECT_TRUE(share->qrBackImage->activeSelf());
        EXPECT_EQ(share->validateImage->activeSelf(), result.empty());
        EXPECT_EQ(share->progress->text, result);
        // Nearest filtering keeps the edges of the code's squares sharp while it is enlarged on
        // screen. Hiding the panel has to set it back, since the texture belongs to the caller.
        EXPECT_EQ(code->filter, engine::TextureFilter::Nearest);
        share->HideShareScreen();
        EXPECT_FALSE(share->qrBackImage->activeSelf());
        EXPECT_EQ(code->filter, engine::TextureFilter::Linear);
    }
    share->GameMessage("Screenshot taken!");
    EXPECT_TRUE(share->gameInfo->gameObject().activeSelf());
    // The message hides itself after a while, so it must be gone once 2.1 seconds have passed.
    world.RunFor(2.1f);
    EXPECT_FALSE(share->gameInfo->gameObject().activeSelf());
}

}  // namespace
