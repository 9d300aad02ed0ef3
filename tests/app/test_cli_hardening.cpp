// The tool against hostile input and hostile conditions: local names that look like web
// addresses, oversized answers, control characters, levels the game refuses, endless scripts,
// parallel runs on one progress file, and signals.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "board/level_document.h"
#include "catalogue/data_file.h"
#include "catalogue/progress.h"
#include "engine/text_file.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/example_level.h"
#include "tests/testkit/http_server.h"
#include "tests/testkit/tool_run.h"

// posix_spawn takes the child's environment as an argument; the test's own one hands on the
// TILEWAYS_USER_DATA that the fixture sets.
extern char** environ;

namespace fs = std::filesystem;

namespace {

using testkit::Lines;
using testkit::ToolRun;

const fs::path kLevels = fs::path(TILEWAYS_SOURCE_DATA_DIR).parent_path() / "tests/scenes/levels";
const std::string kStraight = (kLevels / "straight.sav").string();
const std::string kSolution = (kLevels / "straight.replay").string();

// GoogleTest builds a new fixture for each test, so no test sees another's files or progress. Run
// gives back a finished tool's output and exit code; Start and Wait split that up, for tests that
// need several tools at once or send a signal to a running one.
class CliHardening : public testing::Test {
protected:
    ToolRun Run(std::vector<std::string> args, const fs::path& input = {}) {
        return testkit::RunTool(std::move(args), scratch.Path(), input);
    }

    std::string File(const std::string& name, const std::string& text) {
        const fs::path path = scratch / name;
        engine::WriteText(path, text);
        return path.string();
    }

    // Starts the tool without waiting; its output goes nowhere.
    static pid_t Start(std::vector<std::string> args) {
        std::string tool = (fs::path(std::getenv("TILEWAYS_TEST_BIN")) / "tileways").string();
        args.insert(args.begin(), tool);
        // argv points into the strings of `args`, so it is filled after the insertion, which may
        // move them, and `args` must outlive the spawn. The closing null marks the end of the
        // list.
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        // ASSERT_EQ would need a function returning void, so a failed start is noted here and the
        // function carries on.
        EXPECT_EQ(posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }

    static int Wait(pid_t child) {
        int status = 0;
        // A signal to this process can interrupt waitpid before the child has ended; the wait then
        // starts again. The result is the raw status, for WIFEXITED or WIFSIGNALED to take apart.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }

    fs::path ProgressFile() const { return user.Path() / "data.usr"; }

    testkit::TempDir scratch;
    testkit::TempDir user;
    // Declared after `user`, whose path it needs. Members are destroyed in reverse order, so the
    // variable is dropped before the folder.
    testkit::ScopedEnv userEnv{"TILEWAYS_USER_DATA", user.Path().string()};
};

}  // namespace

TEST_F(CliHardening, ReplayRecordsProgressOnlyWhenAskedAndReadsAScriptFromStandardInput) {
    ToolRun plain = Run({"replay", kStraight, "-", "--expect", "won"}, kSolution);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Must be checked before the second run, which does create the file.
    EXPECT_FALSE(fs::exists(ProgressFile()));

    ToolRun recorded = Run({"replay", kStraight, kSolution, "--record-progress"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const Progress progress = RecordFromText<Progress>(engine::ReadText(ProgressFile()), false);
    EXPECT_TRUE(progress.user.contains("straight"));
}

TEST_F(CliHardening, ParallelWinsOnOneProgressFileAreAllKept) {
    // The runs are started together and waited for afterwards, so their writes to the shared file
    // can overlap. The copies of the level are named level0 to level19 and get an entry each; a
    // write that lost another's entry would leave fewer than 20.
    constexpr int kRuns = 20;
    const std::string level = engine::ReadText(kStraight);
    std::vector<pid_t> runs;
    for (int i = 0; i < kRuns; ++i)
        runs.push_back(Start({"replay", File("level" + std::to_string(i) + ".sav", level),
                              kSolution, "--record-progress", "--expect", "won"}));
    for (pid_t run : runs) {
        const int status = Wait(run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const Progress progress = RecordFromText<Progress>(engine::ReadText(ProgressFile()), false);
    EXPECT_EQ(progress.user.size(), static_cast<std::size_t>(kRuns));
}

TEST_F(CliHardening, EveryReplayEnds) {
    // Three waits of 3600 seconds make 10800, or 3.00 hours against the 2 allowed, and 21 restarts
    // are one over the limit of 20. Bad options are expected to end with code 1, refused scripts
    // with 2.
    std::string waits;
    for (int i = 0; i < 3; ++i) waits += "wait 3600\n";
    std::string restarts;
    for (int i = 0; i < 21; ++i) restarts += "restart\n";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* reason;
    } cases[] = {
        {{"replay", kStraight, "--frame-time", "1e-9"}, 1, "--frame-time"},
        {{"replay", kStraight, "--frame-time", "2"}, 1, "from 0.001 to 1"},
        {{"replay", kStraight, File("waits.replay", waits)},
         2,
         "the script waits 3.00 hours in all, more than a replay may last (2 hours"},
        {{"replay", kStraight, File("restarts.replay", restarts)},
         2,
         "the script restarts the round 21 times, more than 20"},
    };
    for (const Case& c : cases) {
        ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.reason;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

TEST_F(CliHardening, FailuresAreOneLineWithTheGamesMessageAndControlCharactersEscaped) {
    // The document is well formed; it is the color 99 that the game does not accept.
    const std::string colorless = File(
        "colorless.sav", R"({"d":{"x":19,"y":15},"r":[40,41],"s":[{"s":[40],"f":[41],"c":99}]})");
    const std::string twice = File(
        "twice.sav",
        R"({"d":{"x":19,"y":15},"r":[40,41,42],"s":[{"s":[40],"f":[42]},{"s":[40],"f":[41],"c":1}]})");
    // Holds a real escape sequence and a bell character. The expected texts below double the
    // backslash, so they look for the escaped, visible spelling and not for the bytes.
    const std::string script = File("evil.replay", "fly\x1b[2J\x07 0\n");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"replay", colorless}, colorless + ": the level cannot be played: "},
        {{"level", "info", colorless}, colorless + ": the level cannot be played: "},
        {{"level", "convert", colorless, "--grid", "13x13"},
         colorless + ": the level cannot be played: "},
        {{"level", "info", twice}, "a start/finish cell is used twice"},
        {{"replay", kStraight, script}, "unknown action \"fly\\x1b[2J\\x07\""},
        {{"replay", File("bell\x07.sav", "{")}, "bell\\x07.sav: invalid level document"},
    };
    for (const Case& c : cases) {
        ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_EQ(run.out, "") << c.says;
        const std::vector<std::string> lines = Lines(run.err);
        // ASSERT, because lines[0] is read next and an empty list has none.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("tileways: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative; ch >= 0 keeps
        // them from counting as control characters.
        for (char ch : lines[0]) EXPECT_FALSE(ch >= 0 && ch < 0x20) << lines[0];
    }
}

TEST_F(CliHardening, OnlyHttpAndHttpsArgumentsAreFetchedAndWithTheFileLimit) {
    // "http:" is a folder here; the path to the level holds "://" but names a local file.
    fs::create_directories(scratch / "http:" / "127.0.0.1:9");
    const std::string local = File("http:/127.0.0.1:9/level.sav", testkit::kOnePathLevel)
                                  .replace(scratch.Path().string().size(), 7, "/http://");
    ToolRun read = Run({"level", "info", local});
    EXPECT_EQ(read.exitCode, 0) << read.err;

    testkit::LocalHttpServer server([](httplib::Server& routes) {
        routes.Get("/level.sav", [](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(testkit::kOnePathLevel, "application/json");
        });
        routes.Get("/big.sav", [](const httplib::Request&, httplib::Response& answer) {
            answer.set_content(std::string(kMaxDocumentBytes + 1, ' '), "application/json");
        });
    });
    EXPECT_EQ(Run({"level", "info", server.Url("/level.sav")}).exitCode, 0);
    ToolRun big = Run({"level", "info", server.Url("/big.sav")});
    EXPECT_EQ(big.exitCode, 2);
    EXPECT_NE(big.err.find("answer larger than " + std::to_string(kMaxDocumentBytes)),
              std::string::npos)
        << big.err;
}

TEST_F(CliHardening, ProgressShowFailsOnEveryReadFailureButAMissingFile) {
    // Opening a pipe that has no writer would block an ordinary read, so the tool has to look at
    // the kind of file first.
    ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0600), 0);
    std::string closed;
    {
        // The server lives just for this block; its URL outlasts it and then leads to a port where
        // it no longer answers.
        testkit::LocalHttpServer gone([](httplib::Server&) {});
        closed = gone.Url("/data.usr");
    }
    struct Case {
        std::string file;
        int exitCode;
        const char* says;
    } cases[] = {
        {(scratch / "missing.usr").string(), 0, "No progress stored yet"},
        {(scratch / "fifo").string(), 2, "not a regular file"},
        {closed, 2, "cannot read"},
    };
    for (const Case& c : cases) {
        ToolRun run = Run({"progress", "show", "--file", c.file});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.file;
        // Searches both streams, since a missing file is no failure and its message need not be on
        // the error stream.
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
    }
}

TEST_F(CliHardening, TerminationEndsTheToolWithinASecond) {
    // One hour stays under the 2 hours a replay may last, so the script is accepted and would run
    // far longer than the test.
    const std::string waits = File("long.replay", "wait 3600\n");
    const std::string picture = (scratch / "picture.png").string();
    // Without a window (no display, or a build without one) play refuses at once: nothing to end.
    const bool plays =
        Run({"play", kStraight, "--screenshot", picture, "--frames", "1"}).exitCode == 0;
    for (std::vector<std::string> args :
         {std::vector<std::string>{"replay", kStraight, waits},
          std::vector<std::string>{"play", kStraight, "--screenshot", picture, "--frames",
                                   "100000"}}) {
        if (args[0] == "play" && !plays) continue;
        // The signals are tried on a process of their own. Start works on a copy of `args`, so the
        // tool's name it inserts does not pile up here.
        for (int signal : {SIGTERM, SIGINT}) {
            const pid_t child = Start(args);
            // Gives the tool time to start and get into its wait or its frames; a signal sent at
            // once would test the start instead.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const auto sent = std::chrono::steady_clock::now();
            ASSERT_EQ(kill(child, signal), 0);
            const int status = Wait(child);
            const auto took = std::chrono::steady_clock::now() - sent;
            EXPECT_LT(took, std::chrono::seconds(1)) << args[0];
            // The tool must die of the signal itself; catching it and exiting with a code would
            // fail here.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << args[0] << status;
        }
    }
}
