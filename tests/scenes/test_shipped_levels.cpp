/*
 * Plays each level on the scenes list, campaign and extra, with its stored solution and requires a
 * win with nothing logged. One folder and path pair locates both the .sav file and, under
 * solutions, the .replay file, so a level added to the list needs both. A solution that opens with
 * a par line is also held to that number of moves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_document.h"
#include "catalogue/scenes_list.h"
#include "engine/data_folders.h"
#include "engine/log.h"
#include "engine/text_file.h"
#include "scenes/puzzle_replay.h"
#include "scenes/replay_script.h"
#include "tests/testkit/environment.h"
#include "tests/testkit/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kParPrefix = "# par ";

struct Shipped {
    std::string folder;  // "campaign" or "levels"
    std::string path;    // in that folder, without the suffix
};

std::vector<Shipped> ShippedLevels() {
    const ScenesList scenes = ScenesList::Load();
    std::vector<Shipped> levels;
    for (const std::string& name : scenes.campaignNames)
        levels.push_back({"campaign", scenes.PlatformPath(name)});
    for (const std::string& name : scenes.extraNames)
        levels.push_back({"levels", scenes.PlatformPath(name)});
    return levels;
}

// Every level the menu lists plays, from its file, without a word in the log, and its shipped
// solution wins it.
TEST(ShippedLevels, EveryLevelLoadsCleanlyAndItsSolutionWins) {
    testkit::TempDir user;
    testkit::ScopedEnv keepsThePlayersData("TILEWAYS_USER_DATA", user.Path().string());
    const std::vector<Shipped> levels = ShippedLevels();
    // A list that loaded empty would let the loop below pass without playing anything.
    EXPECT_GE(levels.size(), 48u);
    const fs::path data = engine::AppDataFolder();
    for (const Shipped& level : levels) {
        SCOPED_TRACE(level.folder + "/" + level.path);
        const std::string text =
            engine::ReadText((data / level.folder / (level.path + ".sav")).string());
        const PuzzleLevel document = ParseLevelDocument(text);
        EXPECT_TRUE(document.n.has_value()) << "every level has a name";
        const std::string script = engine::ReadText(
            (data / "solutions" / level.folder / (level.path + ".replay")).string());
        const std::vector<ReplayAction> actions = ParseReplayScript(script);
        CheckReplayScript(actions, document);

        ReplayOptions options;
        options.frameTime = 1.0f / 30.0f;
        // Made anew for each level and only after parsing, so it holds what this one replay logs.
        engine::LogCapture log;
        const ReplayResult result =
            RunReplay(text, document, actions, options, [](const std::string&) {});
        EXPECT_EQ(result.outcome, ReplayResult::Outcome::Won) << result.Line();
        // The par the solver proved, on the first line, is what the solution takes.
        if (script.rfind(kParPrefix, 0) == 0) {
            // Reading stops at the first character that is no digit, so a script starting with "#
            // par 12" and a newline gives 12.
            EXPECT_EQ(result.moves, std::stoi(script.substr(kParPrefix.size()))) << result.Line();
        }
        EXPECT_EQ(log.Lines(), std::vector<std::string>{});
    }
}

}  // namespace
