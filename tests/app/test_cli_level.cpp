/*
 * Tests the "level info" and "level convert" commands through the process boundary: exit code,
 * standard output and standard error are checked apart. Levels are written to a temporary folder,
 * some as raw text and some parsed from the example, altered and written back, so those tests also
 * rely on the document reader and writer. Cells are numbered row by row from zero, so a cell's
 * number changes with the grid's width even when its place doesn't.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/level_document.h"
#include "engine/text_file.h"
#include "tests/testkit/example_level.h"
#include "tests/testkit/temp_dir.h"
#include "tests/testkit/tool_run.h"

namespace fs = std::filesystem;

namespace {

using testkit::kOnePathLevel;

using testkit::Lines;
using testkit::ToolRun;

// The tool as a player runs it, with standard output and error caught in files.
class CliLevelTest : public testing::Test {
protected:
    ToolRun Run(std::vector<std::string> args) {
        return testkit::RunTool(std::move(args), dir.Path());
    }

    // The returned string is passed to the tool and also expected word for word in its messages.
    std::string Level(const std::string& name, const std::string& text) {
        fs::path path = dir / name;
        engine::WriteText(path, text);
        return path.string();
    }

    testkit::TempDir dir;
};

}  // namespace

TEST_F(CliLevelTest, InfoPrintsAJsonSummaryOfTheDocument) {
    std::string file = Level("level.sav", kOnePathLevel);
    ToolRun run = Run({"level", "info", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    nlohmann::json summary = nlohmann::json::parse(run.out);
    // Indexing this non-const object with an absent key yields null, so a missing field fails the
    // comparison instead of throwing.
    EXPECT_EQ(summary["file"], file);
    EXPECT_EQ(summary["name"], "level");
    EXPECT_EQ(summary["grid"], (nlohmann::json{{"x", 19}, {"y", 15}}));
    EXPECT_EQ(summary["cells"]["road"], 3);
    EXPECT_EQ(summary["cells"]["prop"], 1);
    ASSERT_EQ(summary["paths"].size(), 1u);
    const nlohmann::json& path = summary["paths"][0];
    EXPECT_EQ(path["colorName"], "Red");
    EXPECT_EQ(path["rgba"], (nlohmann::json{1.0, 0.0, 0.0, 1.0}));
    // Cell 40 on a grid 19 wide is 2 * 19 + 2, so column 2, row 2; the finish at 42 is two columns
    // to the right.
    EXPECT_EQ(path["start"], 40);
    EXPECT_EQ(path["finish"], 42);
    EXPECT_EQ(summary["warnings"], nlohmann::json::array());
}

TEST_F(CliLevelTest, AnUnusableFileFailsWithOneLineNamingIt) {
    fs::create_directory(dir / "folder.sav");
    // Building the table writes the bad files; missing.sav is just named. The last three differ in
    // kind: cut off JSON, a width given as a string, and valid JSON whose top level is an array.
    struct Case {
        std::string file;
        const char* reason;
    } cases[] = {
        {(dir / "missing.sav").string(), "no such file"},
        {(dir / "folder.sav").string(), "not a regular file"},
        {Level("truncated.sav", kOnePathLevel.substr(0, 40)), "invalid level document"},
        {Level("wrong_type.sav", R"({"d":{"x":"19","y":15}})"), "invalid level document"},
        {Level("array.sav", "[]"), "invalid level document"},
    };
    for (const Case& c : cases) {
        ToolRun run = Run({"level", "info", c.file});
        EXPECT_EQ(run.exitCode, 2) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        std::vector<std::string> lines = Lines(run.err);
        // Has to be fatal, since the checks below read lines[0].
        ASSERT_EQ(lines.size(), 1u) << run.err;
        // Calling rfind with position 0 tests the start of the line alone: 0 means that the line
        // begins with this prefix.
        EXPECT_EQ(lines[0].rfind("tileways: " + c.file + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

TEST_F(CliLevelTest, AControlCharacterInTheFileNameStaysOnTheOneLine) {
    // The name holds a real line break, and the lone brace makes the document invalid so that the
    // name gets reported. The message must show the break as a backslash and an n.
    std::string file = Level("two\nlines.sav", "{");
    ToolRun run = Run({"level", "info", file});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("two\\nlines.sav"), std::string::npos) << run.err;
}

// Column 17 exists on the 19x15 grid but lies outside the playable 11x11 of a 13x13 one.
TEST_F(CliLevelTest, ConvertDropsPropsOffTheNewGridAndReportsEach) {
    PuzzleLevel level = ParseLevelDocument(kOnePathLevel);
    // 3 * 19 + 17 = 74.
    level.h.push_back(74);  // column 17, row 3
    std::string file = Level("wide.sav", WriteLevelDocument(level));

    ToolRun run = Run({"level", "convert", file, "--grid", "13x13"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PuzzleLevel converted = ParseLevelDocument(run.out);
    EXPECT_EQ(converted.d, GridDimensions(13, 13));
    // Columns and rows stay and the numbers are worked out anew: 40 is column 2, row 2, which
    // becomes 2 * 13 + 2 = 28 on the narrower grid. The tiles at 41 and 42 follow as 29 and 30.
    EXPECT_EQ(converted.r, (std::vector<std::int32_t>{28, 29, 30}));
    EXPECT_EQ(converted.rs, (std::vector<std::int32_t>{28, 29, 30}));
    // The added prop is gone, while the example's own one is kept at column 3, row 3: 3 * 13 + 3 =
    // 42.
    EXPECT_EQ(converted.h, (std::vector<std::int32_t>{42}));
    EXPECT_EQ(converted.s.at(0).s, (std::vector<std::int32_t>{28}));
    EXPECT_EQ(converted.s.at(0).f, (std::vector<std::int32_t>{30}));
    // A dropped prop is a notice and no failure: the exit code stays 0, and the notice goes to
    // standard error so that standard output holds just the document.
    EXPECT_EQ(Lines(run.err),
              std::vector<std::string>{"tileways: " + file +
                                       ": dropped \"h\" cell 74 (column 17, row 3) is not "
                                       "playable on the 13x13 grid"});

    std::string written = (dir / "converted.sav").string();
    ToolRun toFile = Run({"level", "convert", file, "--grid", "13x13", "-o", written});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    // Compares parsed levels, so the file may differ from standard output in layout but not in
    // content.
    EXPECT_EQ(ParseLevelDocument(engine::ReadText(written)), converted);
}

// A tile, path or block that would be lost makes another puzzle: nothing is written.
TEST_F(CliLevelTest, ConvertRefusesALevelWhosePuzzleDoesNotFit) {
    // Cell 55 is column 17, row 2 on the 19 wide grid (2 * 19 + 17), so it has no place on 13x13.
    // Each change puts it into another part of the level, and the reason must name that part.
    struct Case {
        const char* what;
        std::function<void(PuzzleLevel&)> change;
        const char* reason;
    } cases[] = {
        {"road tile", [](PuzzleLevel& l) { l.r.push_back(55), l.rs.push_back(55); },
         R"(dropped "r" cell 55)"},
        {"tile start", [](PuzzleLevel& l) { l.rs[1] = 55; }, R"(dropped "rs" start cell)"},
        {"lock",
         [](PuzzleLevel& l) {
             l.l.push_back({55, {41}, 0});
         },
         R"(dropped "l[0]")"},
        {"universal block", [](PuzzleLevel& l) { l.u.push_back(55); }, R"(dropped "u" cell 55)"},
        {"finish", [](PuzzleLevel& l) { l.s[0].f = {55}; }, R"(dropped "s[0]" path)"},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case, so that changes don't add up and the reported reason
        // belongs to this case.
        PuzzleLevel level = ParseLevelDocument(kOnePathLevel);
        c.change(level);
        std::string file = Level("wide.sav", WriteLevelDocument(level));
        std::string written = (dir / "converted.sav").string();
        ToolRun run = Run({"level", "convert", file, "--grid", "13x13", "-o", written});
        EXPECT_EQ(run.exitCode, 2) << c.what;
        std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << c.what << ": " << run.err;
        EXPECT_EQ(
            lines[0].rfind("tileways: " + file + ": the level does not fit the 13x13 grid: ", 0),
            0u)
            << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        // The output path is the same for all cases, so a file left by one would also fail those
        // after it.
        EXPECT_FALSE(fs::exists(written)) << c.what;
    }
}

TEST_F(CliLevelTest, ConvertRefusesAGridItCannotUse) {
    std::string file = Level("level.sav", kOnePathLevel);
    // Covers a missing height, a zero on either side, a side that is too large, a negative one and
    // a third number. The level itself is good, so the exit code is 1 for the argument and not 2
    // for the file.
    for (const char* grid : {"13", "13x", "0x13", "13x0", "257x13", "-1x13", "13x13x1"}) {
        ToolRun run = Run({"level", "convert", file, "--grid", grid});
        EXPECT_EQ(run.exitCode, 1) << grid;
        EXPECT_EQ(run.out, "") << grid;
        EXPECT_NE(run.err.find("--grid"), std::string::npos) << grid << ": " << run.err;
    }
}
