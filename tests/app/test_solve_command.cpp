/*
 * Checks the tool's `solve` command by playing its answers back through `replay`, so the two
 * commands must agree on the script format and on the count of moves. Other tests cover a level
 * without a solution, a search cut short by its budget, and input that is refused. The tool runs
 * with a temporary folder as its user folder, where the test's own files are written too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text_file.h"
#include "tests/testkit/example_level.h"
#include "tests/testkit/temp_dir.h"
#include "tests/testkit/tool_run.h"

namespace {

const std::filesystem::path kLevels =
    std::filesystem::path(TILEWAYS_SOURCE_DATA_DIR).parent_path() / "tests" / "scenes" / "levels";

class SolveCommand : public testing::Test {
protected:
    testkit::ToolRun Run(std::vector<std::string> args) {
        return testkit::RunTool(std::move(args), dir.Path());
    }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        engine::WriteText(path, text);
        return path;
    }

    testkit::TempDir dir;
};

TEST_F(SolveCommand, ItsSolutionWinsTheReplayWithTheMovesItClaims) {
    for (const char* name : {"two_paths", "mirror", "alt_start"}) {
        const std::string level = (kLevels / (std::string(name) + ".sav")).string();
        const testkit::ToolRun solved = Run({"solve", level});
        ASSERT_EQ(solved.exitCode, 0) << name << ": " << solved.err;
        const std::vector<std::string> lines = testkit::Lines(solved.out);
        ASSERT_FALSE(lines.empty());
        // rfind with position 0 matches at the start of the line and nowhere else. The prefix has
        // six characters, so "# par 5" leaves "5" below.
        ASSERT_EQ(lines.back().rfind("# par ", 0), 0u) << solved.out;
        const std::string par = lines.back().substr(6);

        // The output is used as the script unchanged, so replay has to accept the par line as
        // well.
        const testkit::ToolRun replayed =
            Run({"replay", level, Write("solution.replay", solved.out), "--expect", "won"});
        EXPECT_EQ(replayed.exitCode, 0) << name << ": " << replayed.out << replayed.err;
        // The space at the end keeps a par of 1 from matching "moves=12".
        EXPECT_NE(replayed.out.find(" moves=" + par + " "), std::string::npos) << replayed.out;

        // The hint is the solution's first step.
        const testkit::ToolRun hint = Run({"solve", level, "--hint"});
        ASSERT_EQ(hint.exitCode, 0) << hint.err;
        ASSERT_EQ(testkit::Lines(hint.out).size(), 1u) << hint.out;
        // Drops the hint's newline before comparing; the check for one line above comes first, as
        // an empty hint would make size() - 1 wrap around.
        EXPECT_EQ(lines.front().rfind(hint.out.substr(0, hint.out.size() - 1), 0), 0u)
            << hint.out << " is not the start of " << lines.front();
    }
}

TEST_F(SolveCommand, ALostLevelIsUnsolvableAndBadInputIsRefused) {
    // The middle road tile is gone and no tile may move.
    std::string lost = testkit::kOnePathLevel;
    // The lengths 6 and 15 must fit the searched texts exactly. If the example level is written
    // differently, find gives npos and replace throws.
    lost.replace(lost.find("\"mm\":2"), 6, "\"mm\":0");
    lost.replace(lost.find("\"rs\":[40,41,42]"), 15, "\"rs\":[40,-1,42]");
    const testkit::ToolRun unsolvable = Run({"solve", Write("lost.sav", lost)});
    EXPECT_EQ(unsolvable.exitCode, 1);
    EXPECT_EQ(unsolvable.out, "unsolvable\n");

    const testkit::ToolRun unknown =
        Run({"solve", (kLevels / "two_paths.sav").string(), "--budget", "0.001"});
    // Whether so small a budget is enough depends on the speed of the machine, so a solved level
    // is accepted as well as "unknown".
    EXPECT_TRUE(unknown.exitCode == 1 ? unknown.out == "unknown\n" : unknown.exitCode == 0)
        << unknown.out;

    for (const std::string& bad : {Write("broken.sav", "{"), (dir / "missing.sav").string()}) {
        const testkit::ToolRun refused = Run({"solve", bad});
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(testkit::Lines(refused.err).size(), 1u) << refused.err;
    }
    // A bad option exits with 1, a level that cannot be read with 2.
    EXPECT_EQ(Run({"solve", (kLevels / "straight.sav").string(), "--budget", "-1"}).exitCode, 1);
}

}  // namespace
