/*
 * Checks how the catalogue of scene and level names is parsed, loaded and matched to files.
 * Parsing throws on text that is no catalogue, while loading turns a broken file into an empty
 * list and a log line. The last test loads the data folder of the source tree, so a listed level
 * without its .sav file fails here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/scenes_list.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

TEST(ScenesList, ReadsTheCatalogueAndUsesThePlatformSeparator) {
    ScenesList list =
        ParseScenesList(R"({"scenesNames":["Menu","Game"],"campaignNames":["ch1\\a","ch1\\b","c"],)"
                        R"("extraNames":["x"],"dirSeparator":"\\"})");
    EXPECT_EQ(list.scenesNames, (std::vector<std::string>{"Menu", "Game"}));
    EXPECT_EQ(list.campaignCount(), 3);
    EXPECT_EQ(list.extraCount(), 1);
    // The parsed name is ch1\a, and its backslash is the dirSeparator given in the JSON. Building
    // the expected value through fs::path keeps the check valid whichever separator the platform
    // uses.
    EXPECT_EQ(list.PlatformPath(list.campaignNames[0]), (fs::path("ch1") / "a").string());
}

TEST(ScenesList, RefusesWhatIsNoCatalogue) {
    // In turn: no text, a root that is no object, a string in place of a list, a number inside a
    // list, a separator of two characters, and a number too large for a double.
    for (const char* text : {"", "[]", R"({"campaignNames":"a"})", R"({"extraNames":[1]})",
                             R"({"dirSeparator":"//"})", "1e999"})
        EXPECT_THROW(ParseScenesList(text), ScenesListError) << text;
}

TEST(ScenesList, ABrokenFileGivesAnEmptyListAndALogLine) {
    testkit::TempDataFolders folders;
    engine::WriteText(folders.App() / "ScenesList", "{");
    engine::LogCapture log;
    ScenesList list = ScenesList::Load();
    EXPECT_EQ(list.campaignCount(), 0);
    EXPECT_TRUE(log.Contains("ScenesList"));
}

TEST(ScenesList, TheShippedCatalogueNamesLevelsThatExist) {
    testkit::ScopedEnv appData("TILEWAYS_APP_DATA", TILEWAYS_SOURCE_DATA_DIR);
    engine::LogCapture log;
    ScenesList list = ScenesList::Load();
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_FALSE(list.scenesNames.empty());
    EXPECT_EQ(list.scenesNames[0], "Menu");
    const fs::path data = TILEWAYS_SOURCE_DATA_DIR;
    for (const std::string& name : list.campaignNames)
        EXPECT_TRUE(fs::exists(data / "campaign" / (list.PlatformPath(name) + ".sav"))) << name;
    for (const std::string& name : list.extraNames)
        EXPECT_TRUE(fs::exists(data / "levels" / (list.PlatformPath(name) + ".sav"))) << name;
}
