/*
 * Checks how level lists are made from the scenes list, the level files and the saved progress,
 * and how menu buttons, loading screens, the editor's list and the shuffle controls act on them.
 * Tests write their files into temporary folders first, then build a headless world and step it so
 * that its components start. A chosen level travels between scenes through static fields of
 * SaveManager, which a guard puts back after each test. BrowserScene adds a complete menu on top
 * of the shared fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/save_manager.h"
#include "catalogue/data_file.h"
#include "catalogue/level_button_initializer.h"
#include "catalogue/level_dropdown.h"
#include "catalogue/level_image_loader.h"
#include "catalogue/level_list.h"
#include "catalogue/load_async.h"
#include "catalogue/load_on_click.h"
#include "catalogue/localization_manager.h"
#include "catalogue/progress_manager.h"
#include "catalogue/qr_share.h"
#include "catalogue/shuffle_ui_handler.h"
#include "engine/headless_world.h"
#include "engine/render/capture.h"
#include "engine/text_file.h"
#include "engine/transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_driver.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

namespace {

// Name and author are pasted into the JSON without escaping, so neither may contain a quote or a
// backslash.
std::string LevelText(const std::string& name, const std::string& author) {
    return R"({"d":{"x":19,"y":15},"r":[40,41],"s":[{"s":[40],"f":[41],"c":0,"r":[]}],"a":")" +
           author + R"(","n":")" + name + R"("})";
}

// Keeps the hand-over fields of the level store as they were.
class HandOverGuard {
public:
    // As a destructor this also runs when a failed ASSERT leaves the test body early.
    ~HandOverGuard() {
        SaveManager::asyncLoadPath = m_path;
        SaveManager::asyncLoadName = m_name;
        SaveManager::levelType = m_type;
    }

private:
    // These initialisers read the static fields when the guard is constructed, so the guard must
    // exist before a test changes them.
    std::string m_path = SaveManager::asyncLoadPath;
    std::string m_name = SaveManager::asyncLoadName;
    LevelType m_type = SaveManager::levelType;
};

class LevelBrowser : public testing::Test {
protected:
    // "user" selects the levels folder of the user data, and other values name a folder of the app
    // data. The path may hold folders: "campaign" with "one/first" writes campaign/one/first.sav
    // and creates the folder one on the way.
    void WriteLevel(const std::string& folder, const std::string& path, const std::string& name,
                    const std::string& author = "") {
        const fs::path base = folder == "user" ? folders.User() / "levels" : folders.App() / folder;
        const fs::path file = base / (path + ".sav");
        fs::create_directories(file.parent_path());
        engine::WriteText(file, LevelText(name, author));
    }
    // Writes to the path ProgressManager itself names. Tests call it before they build the world,
    // so that the manager finds the results when it starts.
    void WriteProgress(const Progress& progress) {
        engine::WriteText(ProgressManager::FilePath(), RecordToText(progress, false));
    }

    testkit::TempDataFolders folders;
    HandOverGuard guard;
};

// (heading or level, text) of each entry, as the list shows them.
std::vector<std::string> Shown(const std::vector<LevelListItem>& items) {
    std::vector<std::string> shown;
    for (const LevelListItem& item : items)
        shown.push_back((item.heading ? "# " : "") + item.text + (item.locked ? " (locked)" : ""));
    return shown;
}

TEST_F(LevelBrowser, WinsOpenOneMorePositionEach) {
    ScenesList scenes;
    scenes.campaignNames = {"a", "b", "c", "d", "e"};
    // Open levels number the wins plus three: 0 wins open three of the five, 1 win opens four, and
    // 5 wins would open eight, so all five are open. Without locking the wins do not matter.
    struct Case {
        int finished;
        bool locking;
        std::vector<bool> locked;
    };
    for (const Case& c : {Case{0, true, {false, false, false, true, true}},
                          Case{1, true, {false, false, false, false, true}},
                          Case{5, true, {false, false, false, false, false}},
                          Case{0, false, {false, false, false, false, false}}}) {
        LevelListSettings settings;
        settings.lockingEnabled = c.locking;
        // This test writes no level files, so the list is told to work from the names alone.
        settings.readDocuments = false;
        std::vector<bool> locked;
        for (const LevelListItem& item : ListSceneLevels(scenes, settings, c.finished))
            locked.push_back(item.locked);
        EXPECT_EQ(locked, c.locked) << c.finished << " won, locking " << c.locking;
    }
}

// A heading appears where the folder differs from that of the level before. "intro" has no folder
// and needs none, a and b share "roads", and "last" returns to no folder after "colors", which
// gives a heading with empty text.
TEST_F(LevelBrowser, HeadingsMarkEveryChangeOfFolder) {
    ScenesList scenes;
    scenes.campaignNames = {"intro", "roads|a", "roads|b", "colors|c", "last"};
    scenes.extraNames = scenes.campaignNames;
    // The names in the scenes list are split at this character, but the resulting paths use a
    // slash, as the last check of this test shows.
    scenes.dirSeparator = '|';
    LevelListSettings settings;
    settings.lockingEnabled = false;
    settings.readDocuments = false;
    const std::vector<std::string> campaign{"intro",    "# roads", "a",  "b",
                                            "# colors", "c",       "# ", "last"};
    EXPECT_EQ(Shown(ListSceneLevels(scenes, settings, 0)), campaign);
    EXPECT_EQ(SaveManager::levelType, LevelType::Full);

    // The names are the same for both types, so the closing line is the only difference between
    // the two lists.
    settings.levelType = LevelType::Extra;
    std::vector<std::string> extra = campaign;
    extra.push_back("# Happy puzzle solving!");
    EXPECT_EQ(Shown(ListSceneLevels(scenes, settings, 0)), extra);
    // Index 0 is "intro" and index 1 the heading "roads", so index 2 is the first level in that
    // folder.
    EXPECT_EQ(ListSceneLevels(scenes, settings, 0)[2].path, "roads/a");
}

TEST_F(LevelBrowser, NamesAndAuthorsComeFromTheLevelFiles) {
    WriteLevel("campaign", "one/first", "First drive", "Tileways");
    engine::WriteText(folders.App() / "campaign" / "one" / "broken.sav", "{not a level");
    ScenesList scenes;
    scenes.campaignNames = {"one/first", "one/broken", "one/missing"};
    LevelListSettings settings;
    std::vector<LevelListItem> items = ListSceneLevels(scenes, settings, 0);
    // Three levels and the heading for "one" at index 0, so the levels start at index 1.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].text, "First drive");
    EXPECT_EQ(items[1].author, "Tileways");
    EXPECT_TRUE(items[1].documentText.has_value());
    // A file that is missing or no level still has its button, by its file name.
    EXPECT_EQ(items[2].text, "broken");
    EXPECT_FALSE(items[2].documentText.has_value());
    EXPECT_EQ(items[3].text, "missing");

    // The number replaces even the name found in the document. It counts levels and not list
    // entries: the first level is 1 although the heading comes before it.
    settings.overrideNameWithNumber = true;
    EXPECT_EQ(ListSceneLevels(scenes, settings, 0)[1].text, "1");
}

// The files are written in reverse order to show the sorting, and notes.txt is left out because it
// is no .sav file. The text shown comes from the document, while the path is the file name without
// its extension.
TEST_F(LevelBrowser, PlayerLevelsAreTheLevelFilesInNameOrder) {
    WriteLevel("user", "zig", "Zig");
    WriteLevel("user", "alpha", "Alpha", "Ann");
    engine::WriteText(folders.User() / "levels" / "notes.txt", "not a level");
    LevelListSettings settings;
    settings.levelType = LevelType::User;
    std::vector<LevelListItem> items = ListUserLevels(settings, 0);
    EXPECT_EQ(Shown(items), (std::vector<std::string>{"Alpha", "Zig"}));
    EXPECT_EQ(items[0].path, "alpha");
    EXPECT_EQ(items[0].author, "Ann");
}

// A level button as the menu's template makes it.
engine::Template ButtonTemplate() {
    return engine::Template("Level button", [](engine::GameObject& root) {
        engine::RectTransform::Of(root).sizeDelta = {200, 100};
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>();
        auto& level = root.AddComponent<QRExtraLoadOnClick>();
        level.levelName = &root.CreateChild("Name").AddComponent<engine::Text>();
        level.authName = &root.CreateChild("Author").AddComponent<engine::Text>();
        level.progText = &root.CreateChild("Best").AddComponent<engine::Text>();
        level.progImage = &root.CreateChild("Star").AddComponent<engine::Image>();
        // The star and the badges start hidden, so a test that finds one active knows that the
        // button switched it on.
        level.progImage->gameObject().SetActive(false);
        level.screenshot = &root.CreateChild("Picture").AddComponent<engine::RawImage>();
        level.qrTex = &root.CreateChild("Code").AddComponent<engine::RawImage>();
        // Unlike the badges, the lock is not hidden here. A button for an open level has to hide
        // it itself.
        level.lockGo = &root.CreateChild("Lock");
        level.winTimer = &root.CreateChild("Timer badge");
        level.winNight = &root.CreateChild("Night badge");
        level.winTimerNight = &root.CreateChild("Both badge");
        for (auto* badge : {level.winTimer.Get(), level.winNight.Get(), level.winTimerNight.Get()})
            badge->SetActive(false);
    });
}

// A menu with one list of the scenes list's levels of `type`.
class BrowserScene : public LevelBrowser {
protected:
    // Builds the menu and steps it until its buttons have started. Level files, progress and
    // SaveManager::asyncLoadPath must be set before this call, because the list and the buttons
    // take them up while they start.
    void Build(LevelType type, const std::vector<std::string>& names) {
        engine::WriteText(folders.App() / "localization.csv", "ENG;GER\nEnglish;Deutsch\n");
        // Gives a click on a level a scene to go to; the tests recognise it by the name "Game".
        world.engine.RegisterScene(1, "Game",
                                   [](engine::Scene& scene) { scene.CreateObject("Round"); });
        world.Build([&, type, names](engine::Scene& scene) {
            scene.CreateObject("Localization").AddComponent<LocalizationManager>();
            scene.CreateObject("Progress").AddComponent<ProgressManager>();
            engine::GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            list = &canvas.AddComponent<QRExtraLevelButtonInitializer>();
            list->levelRoot = &canvas.CreateChild("Levels");
            list->levelTemplate = ButtonTemplate();
            list->dirTemplate = engine::Template(
                "Heading", [](engine::GameObject& root) { root.AddComponent<engine::Text>(); });
            list->levelType = type;
            (type == LevelType::Extra ? list->sceneList.extraNames
                                      : list->sceneList.campaignNames) = names;
            // Sends picture lookups to the temporary user folder, whatever the level type: "pic"
            // is sought at imgs/pic.png.
            list->picturePath = [this](const std::string& path, LevelType) {
                return (folders.User() / "imgs" / (path + ".png")).string();
            };
            scene.CreateObject("Pictures").AddComponent<LevelImageLoader>();
        });
        world.Step(2);  // the list is built, then its buttons start
    }
    // Usable only after Build, which sets `list`. The index counts buttons and not headings, and
    // one past the end throws. The list holds its buttons by a base type, so the cast is needed to
    // reach the extra fields.
    QRExtraLoadOnClick& Button(std::size_t index) const {
        return *dynamic_cast<QRExtraLoadOnClick*>(list->buttons.at(index).Get());
    }

    engine::HeadlessWorld world;
    QRExtraLevelButtonInitializer* list = nullptr;
};

TEST_F(BrowserScene, ButtonsShowBestResultsLocksAndTheLastPlayedLevel) {
    for (const char* name : {"a", "b", "c", "d", "e"})
        WriteLevel("campaign", std::string("ch/") + name, std::string("Level ") + name);
    Progress progress;
    // The first number is the best count of moves, which the button shows as "12 Moves".
    progress.full["ch/a"] = ProgressData{12, 300, 20, 0};
    WriteProgress(progress);
    // Marks the second level as the one played last, so its button must show its name in italics
    // between > and <.
    SaveManager::asyncLoadPath = "ch/b";
    Build(LevelType::Full, {"ch/a", "ch/b", "ch/c", "ch/d", "ch/e"});

    ASSERT_EQ(list->buttons.size(), 5u);
    EXPECT_EQ(Button(0).progText->text, "Best:\n12 Moves");
    EXPECT_TRUE(Button(0).progImage->gameObject().activeSelf());
    EXPECT_EQ(Button(2).progText->text, "");
    EXPECT_EQ(Button(1).levelName->text, ">Level b<");
    EXPECT_TRUE(Button(1).levelName->italic());
    // The undecorated name is kept separately. The click further down must hand over "Level b" and
    // not the decorated text.
    EXPECT_EQ(Button(1).lvlNameOrig, "Level b");
    // One win: the first three and one more are open.
    std::vector<bool> locked;
    for (std::size_t i = 0; i < 5; ++i) locked.push_back(Button(i).lockGo->activeSelf());
    EXPECT_EQ(locked, (std::vector<bool>{false, false, false, false, true}));
    // A locked button does not accept the click, so no level is handed over.
    EXPECT_FALSE(engine::ui_driver::Click(Button(4).gameObject()));

    // Only open levels without a result pulse.
    world.RunFor(0.2f);
    EXPECT_FLOAT_EQ(Button(0).transform().localScale.x, 1);
    EXPECT_GT(Button(2).transform().localScale.x, 1.02f);
    EXPECT_FLOAT_EQ(Button(4).transform().localScale.x, 1);

    ASSERT_TRUE(engine::ui_driver::Click(Button(1).gameObject()));
    EXPECT_EQ(SaveManager::asyncLoadPath, "ch/b");
    EXPECT_EQ(SaveManager::asyncLoadName, "Level b");
    EXPECT_EQ(SaveManager::levelType, LevelType::Full);
    // The click fills the hand-over fields at once, but the scene changes only with the next step.
    world.Step();
    EXPECT_EQ(world.engine.activeScene()->name(), "Game");
}

TEST_F(BrowserScene, ExtraLevelsShowABadgePerModeWon) {
    for (const char* name : {"x", "y", "z"}) WriteLevel("levels", name, name);
    Progress progress;
    // The last number holds one bit for each badge. With 1 | 2 | 4 = 7 all three show, with 1 only
    // the timer badge, and with 0 none.
    progress.extra["x"] = ProgressData{5, 100, 9, 1 | 2 | 4};
    progress.extra["y"] = ProgressData{5, 100, 9, 1};
    progress.extra["z"] = ProgressData{5, 100, 9, 0};
    WriteProgress(progress);
    Build(LevelType::Extra, {"x", "y", "z"});

    auto badges = [this](std::size_t i) {
        const QRExtraLoadOnClick& b = Button(i);
        return std::vector<bool>{b.winTimer->activeSelf(), b.winNight->activeSelf(),
                                 b.winTimerNight->activeSelf()};
    };
    EXPECT_EQ(badges(0), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(badges(1), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(badges(2), (std::vector<bool>{false, false, false}));
    // The headings are children of the same root as the buttons, and the closing line of the extra
    // levels comes last.
    const auto headings = list->levelRoot->children();
    EXPECT_EQ(headings.back()->GetComponent<engine::Text>()->text, "Happy puzzle solving!");
}

TEST_F(BrowserScene, ShareShowsTheLevelOnTheShareScreen) {
    WriteLevel("campaign", "won", "Won", "Ann");
    WriteLevel("campaign", "new", "New");
    Progress progress;
    progress.full["won"] = ProgressData{9, 100, 5, 0};
    WriteProgress(progress);
    Build(LevelType::Full, {"won", "new"});
    // The share screen is made after the menu and is not given to any button, so ShareScene has to
    // find it in the scene by itself.
    engine::GameObject& screen = world.engine.activeScene()->CreateObject("Share");
    auto& share = screen.AddComponent<QRShare>();
    share.qrBackImage = &screen.CreateChild("Back");
    share.qrBackImage->SetActive(false);
    share.qrName = &screen.CreateChild("Name").AddComponent<engine::Text>();
    share.qrUser = &screen.CreateChild("Author").AddComponent<engine::Text>();
    share.progress = &screen.CreateChild("Best").AddComponent<engine::Text>();
    // This notice starts visible, so sharing a level that has been won must hide it.
    share.validateImage = &screen.CreateChild("Solve it first");

    Button(0).ShareScene();
    EXPECT_TRUE(share.qrBackImage->activeSelf());
    EXPECT_EQ(share.qrName->text, "Won");
    EXPECT_EQ(share.qrUser->text, "by Ann");
    EXPECT_EQ(share.progress->text, "Best:\n9 Moves");
    EXPECT_FALSE(share.validateImage->activeSelf());
    // The second share reuses the same screen. It must clear the result of the first level and
    // bring the notice back, because this level has no result.
    Button(1).ShareScene();
    EXPECT_EQ(share.progress->text, "");
    EXPECT_TRUE(share.validateImage->activeSelf());
}

TEST_F(BrowserScene, APictureReplacesTheCodeOnceLoaded) {
    WriteLevel("campaign", "pic", "Pictured");
    // The width of 8 is what identifies this picture when the loaded texture is checked.
    engine::PixelBuffer picture(8, 4);
    fs::create_directories(folders.User() / "imgs");
    engine::SaveImage(picture, folders.User() / "imgs" / "pic.png");
    // A file that exists but is no image: its button must keep the code visible and have no
    // picture.
    engine::WriteText(folders.User() / "imgs" / "bad.png", "no picture");
    WriteLevel("campaign", "bad", "Not pictured");
    Build(LevelType::Full, {"pic", "bad"});
    // Pictures arrive after the buttons have started, so the world needs further steps before the
    // textures are checked.
    world.Step(3);

    ASSERT_TRUE(Button(0).screenshot->texture);
    EXPECT_EQ(Button(0).screenshot->texture->width(), 8);
    EXPECT_FALSE(Button(0).qrTex->gameObject().activeSelf());
    EXPECT_FALSE(Button(1).screenshot->texture);
    EXPECT_TRUE(Button(1).qrTex->gameObject().activeSelf());
}

// The first two scenes are the menu and the game and get no button, so the ids start at 2. The id
// is the position in the scenes list, and the name loses its folder and extension:
// "Levels/Castle.scene" becomes "Castle". There is no progress here, so the first three levels are
// open and the rest locked.
TEST_F(LevelBrowser, SceneLevelsLoadTheirOwnScene) {
    engine::HeadlessWorld world;
    LevelButtonInitializer* list = nullptr;
    world.Build([&](engine::Scene& scene) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        list = &canvas.AddComponent<LevelButtonInitializer>();
        list->levelRoot = &canvas;
        list->sceneList.scenesNames = {"Menu",  "Game", "Levels/Castle.scene", "Bridge", "Moat",
                                       "Tower", "Keep"};
        list->levelTemplate = engine::Template("Scene level", [](engine::GameObject& root) {
            root.AddComponent<engine::Button>();
            auto& level = root.AddComponent<LevelLoadOnClick>();
            level.levelName = &root.CreateChild("Name").AddComponent<engine::Text>();
            level.lockGo = &root.CreateChild("Lock");
        });
    });
    world.Step();
    std::vector<std::string> shown;
    for (LevelLoadOnClick* level : list->levelRoot->GetComponentsInChildren<LevelLoadOnClick>(true))
        shown.push_back(std::to_string(level->sceneId) + " " + level->levelName->text +
                        (level->lockGo->activeSelf() ? " (locked)" : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"2 Castle", "3 Bridge", "4 Moat", "5 Tower (locked)",
                                               "6 Keep (locked)"}));
}

TEST_F(LevelBrowser, DeletingAPlayerLevelForgetsItsFileAndResult) {
    WriteLevel("user", "mine", "Mine");
    Progress progress;
    progress.user["mine"] = ProgressData{3, 10, 1, 0};
    WriteProgress(progress);
    engine::HeadlessWorld world;
    QRLevelButtonInitializer* list = nullptr;
    world.Build([&](engine::Scene& scene) {
        scene.CreateObject("Progress").AddComponent<ProgressManager>();
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        list = &canvas.AddComponent<QRLevelButtonInitializer>();
        list->levelRoot = &canvas;
        list->levelType = LevelType::User;
        // The template's button component must fit the list that uses it. QRExtraLoadOnClick
        // serves here as well, since this list needs no more than a QRLoadOnClick.
        list->levelTemplate = ButtonTemplate();
    });
    // One step builds the list and the next starts its buttons, which must have happened before
    // one is used.
    world.Step(2);
    ASSERT_EQ(list->buttons.size(), 1u);
    QRLoadOnClick& button = *list->buttons[0];
    int deleted = 0;
    button.onDeleted.Add([&deleted] { ++deleted; });
    button.DeleteScene();
    // The button removes its own object, and the step lets that finish. Do not use `button` after
    // this; the list's reference then reads as empty.
    world.Step();

    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(list->buttons[0]);
    EXPECT_FALSE(fs::exists(folders.User() / "levels" / "mine.sav"));
    // The progress is read back from the disk, so this also shows that the deletion was saved. The
    // second argument must be the same as in WriteProgress.
    EXPECT_TRUE(RecordFromText<Progress>(engine::ReadText(ProgressManager::FilePath()), false)
                    .user.empty());
}

TEST_F(LevelBrowser, TheLoadingTextCyclesThroughFourStates) {
    engine::HeadlessWorld world(0.1f);
    engine::Text* text = nullptr;
    world.Build([&](engine::Scene& scene) {
        auto& ui = scene.CreateObject("Loading").AddComponent<LoadAsyncUIHandler>();
        text = &ui.gameObject().AddComponent<engine::Text>();
        ui.loadText = text;
    });
    std::vector<std::string> shown;
    // A pass takes one step, reads the text and then runs for half a second, so each reading falls
    // into the next state. Four states and five readings show that the cycle starts again.
    for (int i = 0; i < 5; ++i) {
        world.Step();
        shown.push_back(text->text);
        world.RunFor(0.5f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading", "Loading .", "Loading . .",
                                               "Loading . . .", "Loading"}));
}

TEST_F(LevelBrowser, TheLoadingSceneLetsTheNextSceneInOnThePlayersWord) {
    engine::HeadlessWorld world;
    LoadAsync* loader = nullptr;
    engine::GameObject* button = nullptr;
    engine::GameObject* root = nullptr;
    world.engine.RegisterScene(1, "Game",
                               [](engine::Scene& scene) { scene.CreateObject("Round"); });
    world.Build(
        [&](engine::Scene& scene) {
            root = &scene.CreateObject("Loading screen");
            loader = &root->AddComponent<LoadAsync>();
            loader->loadSceneId = 1;
            auto& ui = root->AddComponent<LoadAsyncUIHandler>();
            ui.loader = loader;
            ui.scene = root;
            ui.loadText = &root->CreateChild("Text").AddComponent<engine::Text>();
            button = &root->CreateChild("Play");
            // Hidden at first, so that its becoming visible tells the test the next scene is
            // ready.
            button->SetActive(false);
            ui.loadButton = button;
        },
        4, "Loading");
    ASSERT_TRUE(world.RunUntil([&] { return button->activeSelf(); }, 1));
    // Being ready is not enough: the scene must stay out until FinishLoading is called.
    EXPECT_EQ(world.engine.GetScene("Game"), nullptr);

    loader->FinishLoading();
    // The loading scene has to be gone before the active scene is checked, since both may exist
    // for a moment during the change.
    ASSERT_TRUE(world.RunUntil([&] { return world.engine.GetScene("Loading") == nullptr; }, 1));
    ASSERT_NE(world.engine.activeScene(), nullptr);
    EXPECT_EQ(world.engine.activeScene()->name(), "Game");
}

TEST_F(LevelBrowser, TheLoadingScreenShowsTheChapterWhenItHasAPicture) {
    struct Case {
        std::string path;
        std::string chapter, level, hint, chapterText;
        bool picture;
    };
    // With a picture for the folder, the chapter line shows the folder, the level line the name,
    // and the tip goes to the hint. "loose" has no folder and no picture, so the name moves up to
    // the chapter line, the level line reads "Level", and the tip goes to the chapter text.
    for (const Case& c : {Case{"roads/first", "roads", "First", "Tip: Go!", "", true},
                          Case{"loose", "First", "Level", "", "Tip: Go!", false}}) {
        SaveManager::asyncLoadPath = c.path;
        SaveManager::asyncLoadName = "First";
        engine::HeadlessWorld world;
        LoadUILoader* ui = nullptr;
        world.Build([&](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Loading screen");
            ui = &root.AddComponent<LoadUILoader>();
            for (auto* text : {&ui->chapterName, &ui->levelName, &ui->hintText, &ui->chapterText})
                *text = &root.CreateChild("Text").AddComponent<engine::Text>();
            ui->chapterParent = &root.CreateChild("Picture");
            ui->chapterParent->CreateChild("Placeholder");
            // With a single entry the tip shown is certain, however it is picked.
            ui->helperTexts = {"Go!"};
            // Knows one picture only. An empty result means that there is none, and the
            // placeholder must then stay.
            ui->resources = [](const std::string& path) -> std::optional<engine::Template> {
                if (path != "loadUI/roads") return std::nullopt;
                return engine::Template("Roads picture", [](engine::GameObject&) {});
            };
        });
        world.Step();
        EXPECT_EQ(ui->chapterName->text, c.chapter) << c.path;
        EXPECT_EQ(ui->levelName->text, c.level) << c.path;
        EXPECT_EQ(ui->hintText->text, c.hint) << c.path;
        EXPECT_EQ(ui->chapterText->text, c.chapterText) << c.path;
        EXPECT_EQ(ui->chapterParent->child(0).name, c.picture ? "Roads picture" : "Placeholder");
    }
}

// The last part of the level path selects the tutorial: "Roads/first_drive" asks for
// "tutorialUI/first_drive". "Roads/later" finds nothing, so `tutorial` stays empty.
TEST_F(LevelBrowser, ALevelThatBringsInARuleGetsItsTutorial) {
    for (const auto& [path, shown] :
         {std::pair{"Roads/first_drive", true}, {"Roads/later", false}}) {
        SaveManager::asyncLoadPath = path;
        engine::HeadlessWorld world;
        TutorialLoader* loader = nullptr;
        world.Build([&](engine::Scene& scene) {
            loader = &scene.CreateObject("Round").AddComponent<TutorialLoader>();
            loader->resources = [](const std::string& resource) -> std::optional<engine::Template> {
                if (resource != "tutorialUI/first_drive") return std::nullopt;
                return engine::Template("Slide the tiles", [](engine::GameObject&) {});
            };
        });
        world.Step();
        // This must be an ASSERT, because the lines below follow the reference and would fail
        // badly if it were empty.
        ASSERT_EQ(static_cast<bool>(loader->tutorial), shown) << path;
        if (!shown) continue;
        EXPECT_EQ(loader->tutorial->name, "Slide the tiles");
        loader->ToggleTutorial(false);
        EXPECT_FALSE(loader->tutorial->activeSelf());
    }
}

TEST_F(LevelBrowser, TheEditorsLevelListFollowsSavedLevels) {
    // Decides which folder the list reads, so it has to be set before the world starts.
    SaveManager::levelType = LevelType::User;
    WriteLevel("user", "b_level", "B");
    engine::HeadlessWorld world;
    LevelDropdown* list = nullptr;
    SaveManager* store = nullptr;
    world.Build([&](engine::Scene& scene) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        store = &canvas.AddComponent<SaveManager>();
        list = &canvas.AddComponent<LevelDropdown>();
        list->saveMan = store;
        list->dropDown = &canvas.CreateChild("Levels").AddComponent<engine::Dropdown>();
        list->input = &canvas.CreateChild("Name").AddComponent<engine::InputField>();
    });
    world.Step();
    // The entries are file names and not the names inside the documents, hence "b_level" and not
    // "B". An empty entry always stands first.
    EXPECT_EQ(list->dropDown->options, (std::vector<std::string>{"", "b_level"}));

    // No step follows: the list must refresh during the store's saved event.
    store->SaveLevelDirect("a_level", LevelText("A", ""));
    EXPECT_EQ(list->dropDown->options, (std::vector<std::string>{"", "a_level", "b_level"}));
    // The empty entry is 0 and "a_level" is 1, so 2 selects "b_level".
    list->SetInput(2);
    EXPECT_EQ(list->input->text(), "b_level");
}

TEST_F(LevelBrowser, ShuffledCampaignLevelsAreNamedByTheirNumber) {
    ScenesList scenes;
    scenes.campaignNames = {"one/a", "one/b", "two/c"};
    engine::HeadlessWorld world;
    LoadOnClickShuffle* button = nullptr;
    ShuffleUIHandler* panel = nullptr;
    world.Build([&](engine::Scene& scene) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        button = &canvas.AddComponent<LoadOnClickShuffle>();
        button->sceneList = scenes;
        panel = &canvas.AddComponent<ShuffleUIHandler>();
        panel->levels = scenes;
        panel->levelDropdown = &canvas.CreateChild("Levels").AddComponent<engine::Dropdown>();
    });
    world.Step();
    EXPECT_EQ(panel->levelDropdown->options,
              (std::vector<std::string>{"Choose level", "1", "2", "3"}));

    // The draw is random, so the loop checks what must hold for any result: name and path belong
    // to the same level.
    for (int draw = 0; draw < 10; ++draw) {
        button->RandomizeLevelPath();
        // The prefix "[Shuffled] " has 11 characters and the rest is the number, counted from 1. A
        // drawn 3 therefore belongs to index 2, "two/c".
        const std::string number = SaveManager::asyncLoadName.substr(11);
        ASSERT_EQ(SaveManager::asyncLoadName.substr(0, 11), "[Shuffled] ");
        EXPECT_EQ(SaveManager::asyncLoadPath, scenes.campaignNames.at(std::stoul(number) - 1));
        EXPECT_EQ(SaveManager::levelType, LevelType::Full);
    }
    // Entry 0 is the prompt "Choose level" and must not be taken for a level.
    panel->LevelChosen(0);
    EXPECT_NE(SaveManager::asyncLoadName, "[Shuffled] 0");
    // Entry 2 is level number 2, which is index 1 of the campaign names, because the prompt takes
    // up entry 0.
    ASSERT_TRUE(engine::ui_driver::ChooseOption(panel->levelDropdown->gameObject(), 2));
    EXPECT_EQ(SaveManager::asyncLoadPath, "one/b");
    EXPECT_EQ(SaveManager::asyncLoadName, "[Shuffled] 2");
}

}  // namespace
