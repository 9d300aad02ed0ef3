/*
 * Tests the "generate" command, which prints a random level or writes it to a file. Runs with
 * equal and different seeds are compared byte by byte, and the printed documents are parsed to see
 * what a switch changed and what it left alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/level_document.h"
#include "engine/text_file.h"
#include "tests/testkit/temp_dir.h"
#include "tests/testkit/tool_run.h"

namespace {

class GenerateCommand : public testing::Test {
protected:
    testkit::ToolRun Run(std::vector<std::string> args) {
        // The subcommand goes in front here, so the tests list just the switches.
        args.insert(args.begin(), "generate");
        return testkit::RunTool(std::move(args), dir.Path());
    }

    testkit::TempDir dir;
};

TEST_F(GenerateCommand, ASeedGivesTheSameBytesAndTheSwitchesShapeTheLevel) {
    const testkit::ToolRun first = Run({"--seed", "42"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(Run({"--seed", "42"}).out, first.out);
    EXPECT_NE(Run({"--seed", "43"}).out, first.out);
    const PuzzleLevel level = ParseLevelDocument(first.out);
    EXPECT_EQ(level.n, "[Generated] level");
    EXPECT_FALSE(level.rn.empty());
    EXPECT_TRUE(level.rs.empty());

    const PuzzleLevel plain = ParseLevelDocument(Run({"--seed", "42", "--no-grass"}).out);
    EXPECT_TRUE(plain.rn.empty());
    // Leaving out the grass must not disturb the paths that the same seed gives.
    EXPECT_EQ(plain.s, level.s);

    // The shuffled document keeps the level and adds a start for every road tile.
    const testkit::ToolRun shuffled = Run({"--seed", "42", "--shuffled"});
    ASSERT_EQ(shuffled.exitCode, 0) << shuffled.err;
    EXPECT_EQ(Run({"--seed", "42", "--shuffled"}).out, shuffled.out);
    const PuzzleLevel scrambled = ParseLevelDocument(shuffled.out);
    EXPECT_EQ(scrambled.r, level.r);
    EXPECT_EQ(scrambled.s, level.s);
    EXPECT_EQ(scrambled.rs.size(), level.r.size());
    // The same cells in the same order would mean that no tile had moved.
    EXPECT_NE(scrambled.rs, level.r);
}

TEST_F(GenerateCommand, WritesTheFileItIsToldAndSaysSo) {
    const std::string file = (dir / "random.sav").string();
    const testkit::ToolRun run = Run({"--seed", "7", "-o", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, file + ": random level, seed 7\n");
    // A second run without -o must print exactly what the first wrote to the file.
    EXPECT_EQ(engine::ReadText(file), Run({"--seed", "7"}).out);

    // The target is an existing folder, so opening it as a file fails: exit code 2, against 1 for
    // the malformed seed below.
    const testkit::ToolRun refused = Run({"--seed", "7", "-o", dir.Path().string()});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("cannot write"), std::string::npos) << refused.err;
    EXPECT_EQ(Run({"--seed", "x"}).exitCode, 1);
}

}  // namespace
