/*
 * Runs the built tool's `replay` command through the shell and checks its exit code, its last
 * output line and its messages. The fixture finds the tool, sends both output streams to files in
 * a temporary user folder and reads them back. Exit code 0 goes with a result that meets
 * `--expect`, 1 with a different result or a usage error, and 2 with a level or script that cannot
 * be used.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/kv_store.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"

namespace {

// The macro must not end in a slash: parent_path would then strip just the slash and stay in the
// data folder.
const std::filesystem::path kLevels =
    std::filesystem::path(TILEWAYS_SOURCE_DATA_DIR).parent_path() / "tests" / "scenes" / "levels";

struct ToolRun {
    // Stays -1 when the tool did not exit by itself, for instance when a signal ended it, so it
    // cannot be mistaken for an exit code.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tileways tool beside the test program with the arguments (quoted by the caller).
class ReplayCommand : public testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("TILEWAYS_TEST_BIN");
        // Skipping in SetUp also keeps the test body from running, so Replay can rely on `tool`
        // being set.
        if (!bin || !std::filesystem::exists(std::filesystem::path(bin) / "tileways"))
            GTEST_SKIP() << "the tileways tool is not built";
        tool = (std::filesystem::path(bin) / "tileways").string();
    }

    // std::system gives back a status but no output, hence the two files. The paths stand in
    // single quotes for the shell and so must not contain one themselves.
    ToolRun Replay(const std::string& arguments) {
        const auto out = folders.User() / "out.txt", err = folders.User() / "err.txt";
        const std::string command = "'" + tool + "' replay " + arguments + " >'" + out.string() +
                                    "' 2>'" + err.string() + "'";
        ToolRun run;
        const int raw = std::system(command.c_str());
        // The raw value is a wait status with the exit code packed inside, so comparing it
        // directly with 1 or 2 would fail.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = engine::ReadText(out.string());
        run.err = engine::ReadText(err.string());
        return run;
    }

    // Comes back quoted, ready to be joined into the arguments of Replay; Write does the same for
    // files of the test's own.
    static std::string Level(const std::string& name) {
        return "'" + (kLevels / name).string() + "'";
    }

    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folders.User() / name;
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the tool starts.
        std::ofstream(path) << text;
        return "'" + path.string() + "'";
    }

    // Cuts the newlines at the end first, or the last line would be empty: "a\nb\n" becomes "a\nb"
    // and gives "b". Where a search finds nothing, npos + 1 wraps to 0, so a single line comes
    // back whole and an empty text stays empty.
    static std::string LastLine(const std::string& text) {
        std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
        return trimmed.substr(trimmed.rfind('\n') + 1);
    }

    testkit::TempDataFolders folders;
    std::string tool;
};

TEST_F(ReplayCommand, StoredSolutionWinsAsExpected) {
    const ToolRun run =
        Replay(Level("straight.sav") + " " + Level("straight.replay") + " --expect won");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LastLine(run.out), "result won points=11 moves=7 goals=1/1 time=30.00");
}

TEST_F(ReplayCommand, DifferentResultThanExpectedExitsWithOne) {
    // With no script nothing moves and the round is still running at the end, which is not the
    // expected win.
    const ToolRun run = Replay(Level("straight.sav") + " --expect won");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LastLine(run.out), "result running points=18 moves=0 goals=0/1 time=30.00");
}

TEST_F(ReplayCommand, TimerRunsOutWhenNothingIsDone) {
    // The 2 takes the place of the 30 seconds seen in the other results, and the clock runs down
    // to it.
    const ToolRun run = Replay(Level("straight.sav") + " --timer --solve-time 2 --expect failed");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LastLine(run.out), "result failed points=18 moves=0 goals=0/1 time=2.00");
}

TEST_F(ReplayCommand, StoredSettingsAreNeverRead) {
    {
        // These values are stored before the tool runs, and the result line must still equal that
        // of StoredSolutionWinsAsExpected.
        engine::KeyValueStore store = engine::KeyValueStore::OpenDefault();
        store.SetInt("timer", 1);
        store.SetInt("night", 1);
        store.SetInt("visuals", 0);
    }
    const ToolRun run = Replay(Level("straight.sav") + " " + Level("straight.replay"));
    EXPECT_EQ(LastLine(run.out), "result won points=11 moves=7 goals=1/1 time=30.00");
}

TEST_F(ReplayCommand, BadScriptNamesItsFileAndLine) {
    const std::string script = Write("broken.replay", "tile 62 43\nfly 0 41\n");
    const ToolRun run = Replay(Level("straight.sav") + " " + script);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("broken.replay:2: unknown action \"fly\""), std::string::npos)
        << run.err;
    // The first script line is accepted, yet nothing is printed for it: a bad line further down
    // must stop the replay before any output.
    EXPECT_TRUE(run.out.empty());
}

TEST_F(ReplayCommand, BadLevelNamesItsFile) {
    const std::string level = Write("broken.sav", "{\"r\": [40,\n");
    const ToolRun run = Replay(level);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("broken.sav: invalid level document"), std::string::npos) << run.err;
}

TEST_F(ReplayCommand, LevelTheLayersRefuseNamesItsFile) {
    // Unlike broken.sav this is well-formed JSON, so it gets past the parsing and is refused with
    // a different message.
    const std::string level = Write(
        "colorless.sav", R"({"d":{"x":19,"y":15},"r":[40,41],"s":[{"s":[40],"f":[41],"c":99}]})");
    const ToolRun run = Replay(level);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("colorless.sav: the level cannot be played"), std::string::npos)
        << run.err;
}

TEST_F(ReplayCommand, MissingFilesAreReported) {
    const ToolRun run = Replay(Level("no_such_level.sav"));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no_such_level.sav: cannot read"), std::string::npos) << run.err;
}

}  // namespace

TEST_F(ReplayCommand, OnTheModelAloneTellsTheRulesAndTheResult) {
    const ToolRun run = Replay("--model " + Level("straight.sav") + " " +
                               Level("straight.replay") + " --expect won");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "goalAdded 0");
    // On the model the result line has no points and no time, unlike the lines of the full replay.
    EXPECT_EQ(LastLine(run.out), "result won moves=7 goals=1/1");
}

TEST_F(ReplayCommand, OnTheModelTakesNoRoundClock) {
    const ToolRun run = Replay("--model --timer " + Level("straight.sav"));
    EXPECT_EQ(run.status, 1);  // a usage error
    // A missed `--expect` exits with 1 too, so the message is needed to tell the two apart.
    EXPECT_NE(run.err.find("--timer"), std::string::npos) << run.err;
}
