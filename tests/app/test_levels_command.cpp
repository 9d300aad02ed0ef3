/*
 * Runs the tool's `levels` command on temporary data folders and compares its printed lines. The
 * fixture writes a catalogue of four campaign levels and one extra; a test then adds progress, a
 * user level or broken data and runs the tool again. A line holds the index, the type, the quoted
 * name and two texts of the level, open or locked, and a number from the progress or a dash.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/data_file.h"
#include "catalogue/progress.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/tool_run.h"

namespace fs = std::filesystem;

namespace {

class LevelsCommand : public testing::Test {
protected:
    void SetUp() override {
        engine::WriteText(folders.App() / "ScenesList",
                          R"({"campaignNames":["roads/a","roads/b","roads/c","mix/d"],)"
                          R"("extraNames":["x"],"dirSeparator":"/"})");
        fs::create_directories(folders.App() / "campaign" / "roads");
        // The one level of the catalogue with a file. The others are listed by the last part of
        // their name and an empty text, so "roads/b" shows as "b". The quotes in the title must
        // come out escaped again.
        engine::WriteText(folders.App() / "campaign" / "roads" / "a.sav",
                          R"({"r":[40],"a":"Tileways","n":"First \"drive\""})");
    }
    testkit::ToolRun Levels(std::vector<std::string> args) {
        args.insert(args.begin(), "levels");
        return testkit::RunTool(std::move(args), folders.User());
    }

    testkit::TempDataFolders folders;
};

TEST_F(LevelsCommand, ShowsWhatTheMenuOpensAndEachWinOpensOneMore) {
    testkit::ToolRun fresh = Levels({"--type", "campaign"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(testkit::Lines(fresh.out),
              (std::vector<std::string>{
                  R"(0 campaign "roads/a" "First \"drive\"" "Tileways" open -)",
                  R"(1 campaign "roads/b" "b" "" open -)",
                  R"(2 campaign "roads/c" "c" "" open -)",
                  R"(3 campaign "mix/d" "d" "" locked -)",
              }));
    EXPECT_FALSE(fs::exists(folders.User() / "data.usr"));  // looking writes nothing

    Progress progress;
    // Three levels are open before any win, so one win opens the fourth, mix/d. The 7 replaces the
    // dash on the line of roads/c.
    progress.full["roads/c"] = ProgressData{7, 100, 12, 0};
    engine::WriteText(folders.User() / "data.usr", RecordToText(progress, false));
    testkit::ToolRun won = Levels({"--type", "campaign"});
    ASSERT_EQ(won.exitCode, 0) << won.err;
    const std::vector<std::string> lines = testkit::Lines(won.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], R"(2 campaign "roads/c" "c" "" open 7)");
    EXPECT_EQ(lines[3], R"(3 campaign "mix/d" "d" "" open -)");
}

TEST_F(LevelsCommand, ListsEveryTypeWithoutAFilter) {
    fs::create_directories(folders.User() / "levels");
    engine::WriteText(folders.User() / "levels" / "mine.sav", R"({"r":[40],"n":"Mine"})");
    testkit::ToolRun run = Levels({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = testkit::Lines(run.out);
    // Four campaign lines, then the extra, then the user level; the index starts at 0 again for
    // each type.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], R"(0 extra "x" "x" "" open -)");
    EXPECT_EQ(lines[5], R"(0 user "mine" "Mine" "" open -)");
}

TEST_F(LevelsCommand, UnreadableDataFailsWithAClearLine) {
    struct Case {
        const char* what;
        std::string scenesList;
        std::string progress;
    };
    // Each round overwrites ScenesList, so the broken catalogue of the first case is gone when the
    // second one tests the progress file. The word in `what` must also appear in the error line.
    for (const Case& c : {Case{"catalogue", "{broken", ""}, Case{"progress", "{}", "{broken"}}) {
        engine::WriteText(folders.App() / "ScenesList", c.scenesList);
        if (!c.progress.empty()) engine::WriteText(folders.User() / "data.usr", c.progress);
        testkit::ToolRun run = Levels({"--type", "campaign"});
        EXPECT_EQ(run.exitCode, 2) << c.what;
        EXPECT_EQ(testkit::Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.what), std::string::npos) << run.err;
    }
}

}  // namespace
