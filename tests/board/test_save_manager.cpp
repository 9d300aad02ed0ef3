/*
 * Drives a SaveManager inside a headless world, with temporary data folders and a recording fake
 * in place of each editor layer. The fakes append to one shared list, `calls`, and the store's
 * saved, loaded and error events append to another, `events`, so tests can compare what happened
 * and in which order. What reaches the disk is read back and parsed, and details of failures are
 * looked up in the captured log. The level type and the hand-over path are static and outlive a
 * store, so SetUp resets them before it builds the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/level_document.h"
#include "board/save_manager.h"
#include "engine/headless_world.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/example_level.h"

namespace fs = std::filesystem;

namespace {

using testkit::kOnePathLevel;

// A layer that records what the store asks of it.
struct FakeLayer : engine::Component, ISaveLevel {
    std::string name;
    // One list shared by all the fakes, so the order between layers shows. It must be set before
    // the first call, because it is used without a null check.
    std::vector<std::string>* calls = nullptr;
    // Makes both methods throw, but only after the call is recorded, so a failing layer still
    // appears in `calls`.
    bool broken = false;
    // Lets a test put data into the document during a save. When empty, the layer succeeds and
    // leaves the document as it got it.
    std::function<void(PuzzleLevel&)> fill;
    // Copy of the last document this layer accepted. It keeps its default when a load stops before
    // this layer or the layer is broken.
    PuzzleLevel loaded;

    bool SaveLevel(PuzzleLevel& levelData) override {
        calls->push_back("save " + name);
        if (broken) throw std::runtime_error(name + " broke");
        if (fill) fill(levelData);
        return true;
    }
    bool LoadLevel(const PuzzleLevel& levelData) override {
        calls->push_back("load " + name);
        if (broken) throw std::runtime_error(name + " broke");
        loaded = levelData;
        return true;
    }
};

class SaveManagerTest : public testing::Test {
protected:
    void SetUp() override {
        SaveManager::levelType = LevelType::User;
        SaveManager::asyncLoadPath.clear();
        world.Build([this](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Level");
            store = &root.AddComponent<SaveManager>();
            // Each pair joins a label to the store's field for that layer. The label becomes the
            // child's name, the suffix in `calls` and the key in `layers`.
            for (auto [name, ref] : {std::pair{"game", &store->gameEditor},
                                     {"road", &store->roadEditor},
                                     {"start", &store->startEditor},
                                     {"rules", &store->rulesEditor},
                                     {"prop", &store->propEditor},
                                     {"shuffle", &store->shuffleEditor},
                                     {"line", &store->lineEditor}}) {
                FakeLayer& layer = root.CreateChild(name).AddComponent<FakeLayer>();
                layer.name = name;
                layer.calls = &calls;
                *ref = &layer;
                layers[name] = &layer;
            }
        });
        // Events are written down as their kind followed by their argument, so one comparison
        // covers both, along with the order.
        store->onLevelSaved.Add(
            [this](const std::string& name) { events.push_back("saved " + name); });
        store->onLevelLoaded.Add(
            [this](const std::string& name) { events.push_back("loaded " + name); });
        store->onLevelError.Add(
            [this](const std::string& text) { events.push_back("error " + text); });
    }

    // The extension is added here, not by the caller's name alone: tests pass the full file name
    // such as "bad.sav", or "" for the level folder itself.
    fs::path UserLevel(const std::string& file) const { return folders.User() / "levels" / file; }

    // Declared before the world, so the folders exist before the world is made and are removed
    // only after it is destroyed.
    testkit::TempDataFolders folders;
    engine::HeadlessWorld world;
    engine::LogCapture log;
    SaveManager* store = nullptr;
    std::map<std::string, FakeLayer*> layers;
    std::vector<std::string> calls;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(SaveManagerTest, LoadsLayersInTheirOrderAndSavesAllButTheLineHelpers) {
    ASSERT_TRUE(store->DeserializeLevel(R"({"r":[16],"rs":[5]})"));
    EXPECT_EQ(calls, (std::vector<std::string>{"load game", "load road", "load start", "load rules",
                                               "load prop", "load shuffle", "load line"}));
    EXPECT_EQ(layers["road"]->loaded.d, GridDimensions(13, 13));   // no "d": a 13 x 13 grid
    EXPECT_EQ(layers["shuffle"]->loaded.rs, std::vector<int>{5});  // as stored, shorter than r

    calls.clear();
    // The other fakes write nothing, so the 20 found in the saved text can only have come through
    // the road layer.
    layers["road"]->fill = [](PuzzleLevel& level) { level.r = {20}; };
    std::string text = store->SerializeLevel("mine");
    EXPECT_EQ(calls, (std::vector<std::string>{"save game", "save road", "save start", "save rules",
                                               "save prop", "save shuffle"}));
    PuzzleLevel saved = ParseLevelDocument(text);
    EXPECT_EQ(saved.r, std::vector<int>{20});
    // No fake sets `n`, so the name given to SerializeLevel must have been put there by the store.
    EXPECT_EQ(saved.n, "mine");
}

// A null line helper is skipped and the load still succeeds, with shuffle as its last layer. A
// missing prop layer, in contrast, fails the load.
TEST_F(SaveManagerTest, TheLineHelperLayerIsOptional) {
    store->lineEditor = nullptr;
    EXPECT_TRUE(store->DeserializeLevel("{}"));
    EXPECT_EQ(calls.back(), "load shuffle");
}

TEST_F(SaveManagerTest, SavesAndLoadsLevelFiles) {
    // The name keeps its own dot: ".sav" is appended, giving my.level.sav, while the name inside
    // the document drops the folder and ".level" and becomes "my". The chapter folder does not
    // exist beforehand, so the save has to create it.
    store->SaveLevel("chapter/my.level");
    fs::path file = UserLevel("chapter/my.level.sav");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(ParseLevelDocument(engine::ReadText(file)).n, "my");
    EXPECT_TRUE(log.Contains("SAVE:{\"g\":0"));

    calls.clear();
    store->LoadLevel("chapter/my.level");
    EXPECT_EQ(calls.size(), 7u);
    // Events carry the name exactly as the caller gave it, with folder and extension.
    EXPECT_EQ(events,
              (std::vector<std::string>{"saved chapter/my.level", "loaded chapter/my.level"}));
}

TEST_F(SaveManagerTest, AnUnnamedLevelIsSavedAsSavInTheLevelFolder) {
    store->SaveLevel("");
    EXPECT_TRUE(fs::exists(UserLevel(".sav")));
    EXPECT_EQ(events, std::vector<std::string>{"saved "});
}

// A level that does not exist raises neither an error nor a loaded event, unlike a file that
// exists but cannot be parsed.
TEST_F(SaveManagerTest, AMissingFileDoesNothingVisible) {
    store->LoadLevel("nothing");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(SaveManagerTest, ABadDocumentIsReportedAndStillCountsAsLoaded) {
    // The world has not been stepped, so the store has not yet created the level folder and the
    // test must do it.
    fs::create_directories(UserLevel(""));
    engine::WriteText(UserLevel("bad.sav"), R"({"d":{"x":0}})");
    store->LoadLevel("bad");
    // Parsing fails before the first layer is asked, so no layer sees part of a bad document. The
    // error comes first and the loaded event still follows.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"error Level load failed!", "loaded bad"}));
    EXPECT_TRUE(log.Contains("Level load failed! \"d.x\": expected an integer from 1 to 256"));
    // The event holds only the short text, while loadFailure holds the detail. The 0 lies just
    // below the permitted range of 1 to 256.
    EXPECT_EQ(store->loadFailure(), "\"d.x\": expected an integer from 1 to 256, found number 0");
}

// The failure belongs to the latest load: a document that is an array sets it, a good document
// clears it, and a refused name sets it again.
TEST_F(SaveManagerTest, EachLoadTellsItsOwnFailure) {
    EXPECT_FALSE(store->DeserializeLevel("[1]"));
    EXPECT_TRUE(store->loadFailure().has_value());
    EXPECT_TRUE(store->DeserializeLevel(kOnePathLevel));
    EXPECT_FALSE(store->loadFailure().has_value());
    store->LoadLevel("../outside");
    EXPECT_TRUE(store->loadFailure().has_value());
}

// Needs no store, because the fields are static. The inner block ends the life of the scope
// object, and its destructor puts the earlier values back.
TEST(LevelHandOver, ScopePutsTheFieldsBackAsTheyWere) {
    SaveManager::asyncLoadPath = "before";
    SaveManager::levelType = LevelType::Full;
    {
        SaveManager::HandOverScope scope("chapter/level", "Level", LevelType::Extra);
        EXPECT_EQ(SaveManager::asyncLoadPath, "chapter/level");
        EXPECT_EQ(SaveManager::asyncLoadName, "Level");
        EXPECT_EQ(SaveManager::levelType, LevelType::Extra);
    }
    EXPECT_EQ(SaveManager::asyncLoadPath, "before");
    EXPECT_EQ(SaveManager::levelType, LevelType::Full);
}

// Rules is the fourth layer, so prop, shuffle and line are never called. Nothing is rolled back:
// road keeps the data it has already taken. The exception does not leave DeserializeLevel, which
// returns false and raises the error event.
TEST_F(SaveManagerTest, AFailingLayerStopsTheLoadAndEarlierLayersKeepTheirState) {
    layers["rules"]->broken = true;
    EXPECT_FALSE(store->DeserializeLevel(kOnePathLevel));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"load game", "load road", "load start", "load rules"}));
    EXPECT_EQ(layers["road"]->loaded.r, (std::vector<int>{40, 41, 42}));
    EXPECT_EQ(events, std::vector<std::string>{"error Level load failed!"});
    EXPECT_TRUE(log.Contains("rules broke"));
}

TEST_F(SaveManagerTest, AMissingLayerFailsTheLoad) {
    world.engine.Destroy(*layers["prop"]);
    // The step lets the destruction take effect before the load looks for the layer. After it, the
    // pointer in `layers` must not be used.
    world.Step();
    EXPECT_FALSE(store->DeserializeLevel("{}"));
    EXPECT_TRUE(log.Contains("the prop layer is missing"));
}

// The document must be gathered from all layers before the file is touched. Here prop throws while
// gathering, so the old text survives unchanged.
TEST_F(SaveManagerTest, AFailingSaveWritesNothingAndLeavesTheOldFile) {
    fs::create_directories(UserLevel(""));
    engine::WriteText(UserLevel("kept.sav"), kOnePathLevel);
    layers["prop"]->broken = true;
    store->SaveLevel("kept");
    EXPECT_EQ(engine::ReadText(UserLevel("kept.sav")), kOnePathLevel);
    EXPECT_EQ(events, std::vector<std::string>{"error Level save failed!"});
    EXPECT_TRUE(log.Contains("Level save failed! prop broke"));
}

TEST_F(SaveManagerTest, AFileThatCannotBeWrittenIsReported) {
    // All layers succeed here, so the failure comes from the write itself and not from gathering
    // the document.
    fs::create_directories(UserLevel("taken.sav"));  // a folder where the file should go
    store->SaveLevel("taken");
    EXPECT_EQ(events, std::vector<std::string>{"error Level save failed!"});
}

TEST_F(SaveManagerTest, NamesThatLeaveTheLevelFolderAreRefused) {
    engine::WriteText(folders.User() / "outside.sav", kOnePathLevel);
    // The names cover a leading "..", an absolute path, a ".." that climbs out further in, and a
    // web address.
    for (std::string name : {"../outside", "/etc/passwd", "a/../../outside", "http://host/x"}) {
        events.clear();
        store->LoadLevel(name);
        store->SaveLevel(name);
        store->SaveLevelDirect(name, kOnePathLevel);
        // One error for each of the three calls above, in their order. The static functions below
        // report only through their return value.
        EXPECT_EQ(events,
                  (std::vector<std::string>{"error Level load failed!", "error Level save failed!",
                                            "error Level save failed!"}))
            << name;
        EXPECT_FALSE(SaveManager::DeleteLevel(name));
        std::string content;
        EXPECT_FALSE(SaveManager::PreloadLevel(name, content));
    }
    // Covers the saves too: a refused name stops them before any layer is asked for data.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine::ReadText(folders.User() / "outside.sav"), kOnePathLevel);
    EXPECT_TRUE(log.Contains("refused level name: the name has a \".\" or \"..\" segment"));
}

TEST_F(SaveManagerTest, SavesFollowLinksOnlyWhileTheyStayInTheLevelFolder) {
    fs::create_directories(UserLevel("real"));
    engine::WriteText(folders.User() / "outside.sav", "kept");
    // The target is relative to the link's own folder, so it names outside.sav one level above the
    // level folder. The next link leads there through a folder, as "up/outside".
    fs::create_symlink("../outside.sav", UserLevel("out.sav"));
    fs::create_symlink(folders.User(), UserLevel("up"));
    // Its target does not exist yet. Saving "in" must create real/mine.sav through the link and
    // leave the link in place.
    fs::create_symlink("real/mine.sav", UserLevel("in.sav"));
    for (const std::string name : {"out", "up/outside"}) {
        events.clear();
        store->SaveLevel(name);
        store->SaveLevelDirect(name, kOnePathLevel);
        EXPECT_EQ(events, (std::vector<std::string>{"error Level save failed!",
                                                    "error Level save failed!"}))
            << name;
    }
    EXPECT_EQ(engine::ReadText(folders.User() / "outside.sav"), "kept");
    EXPECT_TRUE(log.Contains("leads out of the level folder"));
    events.clear();
    store->SaveLevel("in");
    EXPECT_EQ(events, std::vector<std::string>{"saved in"});
    EXPECT_TRUE(fs::is_symlink(UserLevel("in.sav")));
    EXPECT_EQ(ParseLevelDocument(engine::ReadText(UserLevel("real/mine.sav"))).n, "in");
}

// Full uses campaign and Extra uses levels, both in the app folder, while User and Random share
// levels in the user folder. For Full, "c1/a" becomes campaign/c1/a.sav.
TEST_F(SaveManagerTest, LevelFoldersFollowTheLevelType) {
    SaveManager::levelType = LevelType::Full;
    EXPECT_EQ(SaveManager::GetPathLevel("c1/a"),
              (folders.App() / "campaign" / "c1/a.sav").string());
    SaveManager::levelType = LevelType::Extra;
    EXPECT_EQ(SaveManager::GetSaveDirLevel(), (folders.App() / "levels").string());
    for (LevelType type : {LevelType::User, LevelType::Random}) {
        SaveManager::levelType = type;
        EXPECT_EQ(SaveManager::GetSaveDirLevel(), (folders.User() / "levels").string());
    }
}

// Building the scene does not start the store; the first step does.
TEST_F(SaveManagerTest, TheLevelFolderIsCreatedWhenTheStoreStarts) {
    EXPECT_FALSE(fs::exists(UserLevel("")));
    world.Step();
    EXPECT_TRUE(fs::is_directory(UserLevel("")));
}

TEST_F(SaveManagerTest, ReadsCampaignLevelsWithAByteOrderMark) {
    SaveManager::levelType = LevelType::Full;
    fs::create_directories(folders.App() / "campaign");
    // The three leading bytes are the UTF-8 byte order mark, which is not part of the JSON and has
    // to be skipped.
    engine::WriteText(folders.App() / "campaign" / "one.sav", "\xEF\xBB\xBF" + kOnePathLevel);
    SaveManager::asyncLoadPath = "one";
    store->AsyncLoadLevel();
    EXPECT_EQ(layers["start"]->loaded.s.size(), 1u);
    EXPECT_EQ(events, std::vector<std::string>{"loaded one"});
}

TEST_F(SaveManagerTest, LoadFileRefusesWhatIsNoFileAndUnreachableLocations) {
    // The old content shows that a failed load empties the output string and does not leave it as
    // it was.
    std::string file = "stale";
    EXPECT_FALSE(SaveManager::LoadFile(folders.User().string(), file));
    EXPECT_EQ(file, "");
    EXPECT_FALSE(SaveManager::LoadFile("http://127.0.0.1:1/level.sav", file));
    EXPECT_EQ(file, "");
    EXPECT_FALSE(SaveManager::SaveFile("http://127.0.0.1:1/level.sav", "{}"));
}

TEST_F(SaveManagerTest, SavesAScannedLevelUnchangedOnlyWhenItIsALevel) {
    // The unusual spacing shows that the given text is written as it is, not parsed and written
    // anew. Text that does not parse produces no file.
    const std::string scanned = R"({ "r" : [16] })";
    store->SaveLevelDirect("scan", scanned);
    EXPECT_EQ(engine::ReadText(UserLevel("scan.sav")), scanned);
    store->SaveLevelDirect("junk", "not a level");
    EXPECT_FALSE(fs::exists(UserLevel("junk.sav")));
    EXPECT_EQ(events, (std::vector<std::string>{"saved scan", "error Level save failed!"}));
}

TEST_F(SaveManagerTest, DirectParsingTellsNobodyAndKeepsTheDocumentOnFailure) {
    PuzzleLevel level;
    // A marker value: if the failed parse touched the document, the 4 would be gone.
    level.mm = 4;
    EXPECT_FALSE(SaveManager::DeserializeLevelDirect("{", level));
    EXPECT_EQ(level.mm, 4);
    EXPECT_TRUE(SaveManager::DeserializeLevelDirect(kOnePathLevel, level));
    EXPECT_EQ(level.n, "level");
    EXPECT_TRUE(events.empty());
}

TEST_F(SaveManagerTest, DeleteLevelRemovesTheFileAndRaisesNothing) {
    store->SaveLevel("gone");
    events.clear();
    EXPECT_TRUE(SaveManager::DeleteLevel("gone"));
    EXPECT_FALSE(fs::exists(UserLevel("gone.sav")));
    EXPECT_TRUE(events.empty());
}
