#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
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
    EXPECT_EQ(summary["file"], file);
    EXPECT_EQ(summary["name"], "level");
    EXPECT_EQ(summary["grid"], (nlohmann::json{{"x", 19}, {"y", 15}}));
    EXPECT_EQ(summary["cells"]["road"], 3);
    EXPECT_EQ(summary["cells"]["prop"], 1);
    ASSERT_EQ(summary["paths"].size(), 1u);
    const nlohmann::json& path = summary["paths"][0];
    EXPECT_EQ(path["colorName"], "Red");
    EXPECT_EQ(path["rgba"], (nlohmann::json{1.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(path["start"], 40);
    EXPECT_EQ(path["finish"], 42);
    EXPECT_EQ(summary["warnings"], nlohmann::json::array());
}

TEST_F(CliLevelTest, AnUnusableFileFailsWithOneLineNamingIt) {
    fs::create_directory(dir / "folder.sav");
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
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("tileways: " + c.file + ": ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

TEST_F(CliLevelTest, AControlCharacterInTheFileNameStaysOnTheOneLine) {
    std::string file = Level("two\nlines.sav", "{");
    ToolRun run = Run({"level", "info", file});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("two?lines.sav"), std::string::npos) << run.err;
}

// Column 17 exists on the 19x15 grid but lies outside the playable 11x11 of a 13x13 one.
TEST_F(CliLevelTest, ConvertDropsCellsOffTheNewGridAndReportsEach) {
    PuzzleLevel level = ParseLevelDocument(kOnePathLevel);
    level.r.push_back(55);  // column 17, row 2
    level.rs.push_back(55);
    level.h.push_back(74);  // column 17, row 3
    std::string file = Level("wide.sav", WriteLevelDocument(level));

    ToolRun run = Run({"level", "convert", file, "--grid", "13x13"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PuzzleLevel converted = ParseLevelDocument(run.out);
    EXPECT_EQ(converted.d, GridDimensions(13, 13));
    EXPECT_EQ(converted.r, (std::vector<std::int32_t>{28, 29, 30}));
    EXPECT_EQ(converted.h, (std::vector<std::int32_t>{42}));
    EXPECT_EQ(converted.s.at(0).s, (std::vector<std::int32_t>{28}));
    EXPECT_EQ(converted.s.at(0).f, (std::vector<std::int32_t>{30}));

    std::vector<std::string> report = Lines(run.err);
    for (const std::string& line : report)
        EXPECT_EQ(line.rfind("tileways: " + file + ": ", 0), 0u) << line;
    for (const char* dropped : {R"(dropped "r" cell 55)", R"(dropped "h" cell 74)"}) {
        int mentions = 0;
        for (const std::string& line : report) mentions += line.find(dropped) != std::string::npos;
        EXPECT_EQ(mentions, 1) << dropped << " in:\n" << run.err;
    }

    std::string written = (dir / "converted.sav").string();
    ToolRun toFile = Run({"level", "convert", file, "--grid", "13x13", "-o", written});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ParseLevelDocument(engine::ReadText(written)), converted);
}

TEST_F(CliLevelTest, ConvertRefusesAGridItCannotUse) {
    std::string file = Level("level.sav", kOnePathLevel);
    for (const char* grid : {"13", "13x", "0x13", "13x0", "257x13", "-1x13", "13x13x1"}) {
        ToolRun run = Run({"level", "convert", file, "--grid", grid});
        EXPECT_EQ(run.exitCode, 1) << grid;
        EXPECT_EQ(run.out, "") << grid;
        EXPECT_NE(run.err.find("--grid"), std::string::npos) << grid << ": " << run.err;
    }
}
