/*
 * Checks the kiosk settings files at two levels. Some tests only turn text into a settings struct
 * and back; the others wake a small scene whose loader reads a file and hands the values to the
 * round handler, idle input, generator and start button. IceSettingsScene writes its file before
 * it builds the world, so assertions straight after construction already see the loaded result.
 * Where messages from loading matter, the log capture is opened before the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data_folders.h"
#include "engine/headless_world.h"
#include "engine/input/input_injector.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "kiosk/basket/basket_settings_loader.h"
#include "kiosk/ice/ice_settings_loader.h"
#include "kiosk/init_listeners.h"
#include "tests/testkit/temp_dir.h"

using namespace Orvanta::Ludexa;

namespace {

constexpr const char* kHead = R"(<?xml version="1.0" encoding="utf-8"?>)"
                              "\n";

// The elements go in verbatim, so a test can pass broken markup such as "<time>60</time" and get a
// document that fails inside an otherwise correct root.
std::string IceDocument(const std::string& elements) {
    return std::string(kHead) + "<IceSettingsData>" + elements + "</IceSettingsData>\n";
}

// Makes the base's SaveSettings callable from a test, so a save can be checked on its own, apart
// from the key that also triggers it.
class TestIceLoader : public IceSettingsLoader {
public:
    bool Save() { return SaveSettings(); }
};

// An ice round with everything its settings file reaches but the host link.
struct IceSettingsScene {
    // An empty text writes nothing: the named file stays absent, or keeps what the caller has
    // already put there.
    explicit IceSettingsScene(const std::string& file, const std::string& text = "") {
        if (!text.empty()) engine::WriteText(file, text);
        world.Build([&](engine::Scene& scene) {
            auto& handlerObject = scene.CreateObject("Handler");
            handler = &handlerObject.AddComponent<IceGameHandler>();
            auto& startButton = scene.CreateObject("Start").AddComponent<engine::Button>();
            startButton.interactable = false;
            auto& onInit = handlerObject.AddComponent<GameInitListener>();
            onInit.handler = handler;
            onInit.btn = &startButton;
            button = &startButton;
            idle = &scene.CreateObject("Idle").AddComponent<IdleInputHandler>();
            idle->handler = handler;
            generator = &scene.CreateObject("Generator").AddComponent<IceGeneratorLite>();
            loader = &scene.CreateObject("Settings").AddComponent<TestIceLoader>();
            // The fields are filled inside the build step, so they are in place before the loader
            // wakes and uses them.
            loader->settingsFile = file;
            loader->handler = handler;
            loader->idleInput = idle;
            loader->generator = generator;
        });
    }

    engine::HeadlessWorld world;
    // These point to components held by the world's scene, so they are usable only as long as this
    // struct lives.
    IceGameHandler* handler = nullptr;
    engine::Button* button = nullptr;
    IdleInputHandler* idle = nullptr;
    IceGeneratorLite* generator = nullptr;
    TestIceLoader* loader = nullptr;
};

}  // namespace

TEST(SettingsFiles, TheSampleFilesReadAndWriteBackByteForByte) {
    const auto folder = engine::AppDataFolder() / "kiosk";
    const std::string ice = engine::ReadText((folder / "TilewaysIce.ini").string());
    const std::string basket = engine::ReadText((folder / "TilewaysBasket.ini").string());
    // Comparing the whole text also pins element order, number formatting and the final line
    // break, which a comparison of fields would miss.
    EXPECT_EQ(WriteSettings(ReadSettings<IceSettingsData>(ice)), ice);
    EXPECT_EQ(WriteSettings(ReadSettings<BasketSettingsData>(basket)), basket);

    const auto read = ReadSettings<BasketSettingsData>(basket);
    EXPECT_EQ(read.localization, LocalizationType::GER);
    EXPECT_EQ(read.timeDelay, engine::Vec2(0.5f, 1.5f));
    EXPECT_EQ(read.pointsPerWrongItem, -5);
    EXPECT_EQ(read.evaluationType, BasketGameHandler::GoalEvaluation::CountOrPlace);
    EXPECT_TRUE(read.showCursor);
    EXPECT_EQ(ReadSettings<IceSettingsData>(ice).highlightTime, 2.5f);
}

TEST(SettingsFiles, ElementsComeInAnyOrderAndUnknownOnesAreIgnored) {
    // Besides order, this covers loose spelling of values: " 4 " and "\n45.5\n" lose their white
    // space, "1" counts as true, and y before x still gives (4, 8).
    const auto data = ReadSettings<IceSettingsData>(
        IceDocument("<pathEvalType>GoingSlabBySlab</pathEvalType><future>1</future>"
                    "<pathLengthMinMax><y>8</y><x> 4 </x></pathLengthMinMax><time>\n45.5\n</time>"
                    "<useInputScale>1</useInputScale><localization>CZE</localization>"));
    EXPECT_EQ(data.pathEvalType, IcePathEval::GoingSlabBySlab);
    EXPECT_EQ(data.pathLengthMinMax, engine::Vec2(4, 8));
    EXPECT_EQ(data.time, 45.5f);
    EXPECT_TRUE(data.useInputScale);
    EXPECT_EQ(data.localization, LocalizationType::CZE);
    // No attempts element is present, and a missing element reads as zero.
    EXPECT_EQ(data.attempts, 0);
}

TEST(SettingsFiles, AnIceFileWithOnlyTheLanguageZeroesEverythingElse) {
    testkit::TempDir folder;
    IceSettingsScene round((folder / "ice.ini").string(),
                           IceDocument("<localization>GER</localization>"));
    EXPECT_EQ(round.handler->localization, LocalizationType::GER);
    // The scene's own value is 60, so 0 shows that a readable file replaces every setting,
    // including those it leaves out.
    EXPECT_EQ(round.handler->maxTime, 0);
    EXPECT_EQ(round.handler->maxAttempts, 0);
    EXPECT_EQ(round.handler->highlightTime, 0);
    EXPECT_EQ(round.handler->pathEvalType, IcePathEval::Simple);
    EXPECT_EQ(round.idle->timeForRestart, 0);
    EXPECT_EQ(round.generator->pathLengthMinMax, engine::Vec2(0, 0));
    EXPECT_FALSE(round.button->interactable);  // the start still waits for the host
}

TEST(SettingsFiles, ABadFileIsReportedAndChangesNothing) {
    // The cases run from broken documents through a wrong root element to single bad values. 1e40
    // is beyond the range of a float, 2.5 is not a whole number, 99999999999 does not fit in 32
    // bits, and "simple" fails because enum names are case-sensitive.
    const std::vector<std::string> documents = {
        "",
        "not xml at all",
        IceDocument("<time>60</time"),
        std::string(kHead) + "<BasketSettingsData><time>5</time></BasketSettingsData>",
        IceDocument("<time>soon</time>"),
        IceDocument("<time>nan</time>"),
        IceDocument("<time>1e40</time>"),
        IceDocument("<attempts>2.5</attempts>"),
        IceDocument("<attempts>99999999999</attempts>"),
        IceDocument("<pathEvalType>simple</pathEvalType>"),
        IceDocument("<useInputScale>yes</useInputScale>"),
        IceDocument(
            "<localization>GER</localization><pathLengthMinMax><x>a</x></pathLengthMinMax>"),
    };
    testkit::TempDir folder;
    for (const std::string& document : documents) {
        engine::LogCapture log;
        const std::string file = (folder / "ice.ini").string();
        // Written here and not through the scene's text argument, which would skip the empty
        // document and leave no file to read.
        engine::WriteText(file, document);
        IceSettingsScene round(file);
        EXPECT_TRUE(log.Contains("Settings: " + file + ": ")) << document;
        EXPECT_EQ(round.handler->maxTime, 60) << document;
        // The last document has a valid GER ahead of its bad x, so ENG shows that nothing is
        // applied until the whole file has been read.
        EXPECT_EQ(round.handler->localization, LocalizationType::ENG);
        EXPECT_EQ(round.idle->timeForWarning, 90);
    }
}

TEST(SettingsFiles, TheStartButtonCanBeUsableWithoutAHost) {
    testkit::TempDir folder;
    IceSettingsScene round((folder / "ice.ini").string(),
                           IceDocument("<startButtonVisibilty>true</startButtonVisibilty>"));
    // The scene builds the button as not interactable, so true can only come from the file.
    EXPECT_TRUE(round.button->interactable);
}

TEST(SettingsFiles, NoFileKeepsTheSceneValues) {
    testkit::TempDir folder;
    engine::LogCapture log;
    IceSettingsScene round((folder / "missing.ini").string());
    EXPECT_EQ(round.handler->maxTime, 60);
    EXPECT_EQ(round.idle->timeForWarning, 90);
    // The whole log is compared: a missing file gives one line with just the path, without the
    // colon and reason that follow it for a bad file.
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Settings: " + (folder / "missing.ini").string()});
}

TEST(SettingsFiles, SavingWritesTheCurrentValuesAndKeepsWhatNoObjectHolds) {
    testkit::TempDir folder;
    const std::string file = (folder / "ice.ini").string();
    IceSettingsScene round(file, IceDocument("<useInputScale>true</useInputScale><time>30</time>"
                                             "<startButtonVisibilty>true</startButtonVisibilty>"));
    round.handler->maxAttempts = 3;
    round.handler->localization = LocalizationType::SVK;
    round.idle->timeForWarning = 45;
    round.generator->pathType = PathType::Generated;
    round.generator->pathLengthMinMax = {5, 7};
    ASSERT_TRUE(round.loader->Save());
    const auto saved = ReadSettings<IceSettingsData>(engine::ReadText(file));
    // The test sets this nowhere after loading, so the save has to carry it over from the file.
    EXPECT_TRUE(saved.useInputScale);
    EXPECT_TRUE(saved.startButtonVisibilty);
    EXPECT_EQ(saved.time, 30);
    EXPECT_EQ(saved.attempts, 3);
    EXPECT_EQ(saved.localization, LocalizationType::SVK);
    EXPECT_EQ(saved.timeForWarning, 45);
    EXPECT_EQ(saved.pathType, PathType::Generated);
    EXPECT_EQ(saved.pathLengthMinMax, engine::Vec2(5, 7));
    EXPECT_EQ(saved.roundFinishGuest, 0);  // no link in this scene to take them from

    round.loader->allowSaving = true;
    engine::InputInjector input(round.world);
    // Opened after the direct save above, so the expected line can only come from the key press.
    engine::LogCapture log;
    input.Tap(engine::Key::S);
    EXPECT_TRUE(log.Contains("SAVE:IceSettingsData localization=SVK"));
}
