// `tileways replay --lang`: the HUD's texts in another language, and the won round recorded.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogue/data_file.h"
#include "catalogue/progress.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLevels = fs::path(TILEWAYS_SOURCE_DATA_DIR).parent_path() / "tests/scenes/levels";

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The shipped translation table, and a user folder of the test's own for the progress file.
class ReplayLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TILEWAYS_TEST_BIN");
        if (!bin || !fs::exists(fs::path(bin) / "tileways"))
            GTEST_SKIP() << "the tileways tool is not built";
        tool = (fs::path(bin) / "tileways").string();
    }

    // The level and its winning script are fixed. `options` reaches the shell unquoted, so one
    // string can hold several options, and it goes before the redirections.
    ToolRun Replay(const std::string& options) {
        const fs::path out = user.Path() / "out.txt", err = user.Path() / "err.txt";
        const std::string command = "'" + tool + "' replay '" +
                                    (kLevels / "straight.sav").string() + "' '" +
                                    (kLevels / "straight.replay").string() + "' " + options +
                                    " >'" + out.string() + "' 2>'" + err.string() + "'";
        ToolRun run;
        const int raw = std::system(command.c_str());
        // Unpacks the exit code from the wait status; a run ended by a signal gives -1.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = engine::ReadText(out);
        run.err = engine::ReadText(err);
        return run;
    }

    testkit::TempDir user;
    // Must stay below `user`: members are initialized in the order of declaration and this one
    // reads the folder's path. The tool inherits the variable when std::system starts it.
    testkit::ScopedEnv userEnv{"TILEWAYS_USER_DATA", user.Path().string()};
    std::string tool;
};

TEST_F(ReplayLanguage, WonLevelInGermanShowsGermanTextsAndIsRecordedUnderItsName) {
    const ToolRun run = Replay("--lang GER --record-progress");

    ASSERT_EQ(run.status, 0) << run.err;
    // The space before and the newline after make sure that the German text is the whole end of a
    // line, not part of a longer one.
    for (const char* line : {" hud Bereit!\n", " hud Los!\n", " hud Gut gemacht!\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
    const Progress progress =
        RecordFromText<Progress>(engine::ReadText(user.Path() / "data.usr"), false);
    // The key is the level's file name without folder and extension, in the map for user levels.
    ASSERT_TRUE(progress.user.contains("straight"));
    // The same script ends with moves=7 in the tests of the replay command.
    EXPECT_EQ(progress.user.at("straight").steps, 7);
}

TEST_F(ReplayLanguage, UnknownLanguageIsRefusedWithTheKnownOnes) {
    const ToolRun run = Replay("--lang KLINGON");

    EXPECT_EQ(run.status, 1);
    // This looks for a part of the message, so a language listed after GER would still pass, but
    // one listed before it would not.
    EXPECT_NE(run.err.find("--lang: unknown language \"KLINGON\"; the table has ENG, GER"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(user.Path() / "data.usr"));
}

}  // namespace
