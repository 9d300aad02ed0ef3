// Every stored solution, played once through the scene with pointer drags and once on the
// puzzle model alone, tells the same rule events and ends the same way.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/level_document.h"
#include "engine/text_file.h"
#include "scenes/model_replay.h"
#include "scenes/puzzle_replay.h"
#include "scenes/replay_script.h"

namespace {

namespace fs = std::filesystem;

// The parent of the data folder is the source root, under which both tests and data are searched.
const fs::path kSource = fs::path(TILEWAYS_SOURCE_DATA_DIR).parent_path();

struct Solved {
    fs::path level;
    fs::path solution;
};

// GoogleTest finds this function by its name and argument type and prints a failing parameter as a
// short path instead of as raw bytes.
void PrintTo(const Solved& solved, std::ostream* out) {
    *out << fs::relative(solved.level, kSource).string();
}

// Test levels keep their solution beside them; shipped levels data/F/L.sav keep theirs in
// data/solutions/F/L.replay.
std::vector<Solved> StoredSolutions() {
    std::vector<Solved> found;
    // A level without a solution beside it is passed over in silence, so adding the pair of files
    // is all it takes to add a case.
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "tests")) {
        if (entry.path().extension() != ".sav") continue;
        fs::path solution = entry.path();
        solution.replace_extension(".replay");
        if (fs::exists(solution)) found.push_back({entry.path(), solution});
    }
    const fs::path data = kSource / "data", solutions = data / "solutions";
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".sav") continue;
        // The path below data is carried over to solutions: data/F/L.sav gives F/L.sav, then
        // data/solutions/F/L.sav, and the new extension makes it L.replay.
        fs::path solution = solutions / fs::relative(entry.path(), data);
        solution.replace_extension(".replay");
        if (fs::exists(solution)) found.push_back({entry.path(), solution});
    }
    return found;
}

// The rule events of a line, without its time; empty for every other line.
std::string RuleEvent(const std::string& line, bool timed) {
    // Only these events are compared; other lines, such as the final result, are dropped here and
    // the outcome is checked separately.
    static const std::set<std::string> kRuleEvents = {"tileMoved",   "moveDeclined", "pathAdded",
                                                      "pathRemoved", "pathDeclined", "goalAdded",
                                                      "goalReached", "goalLost"};
    std::string event = line;
    // Cuts off everything up to the first space, so "1.5 goalReached 0" becomes "goalReached 0". A
    // line without a space stays whole, because npos + 1 wraps to 0.
    if (timed) event = event.substr(event.find(' ') + 1);
    // The first word decides whether the line counts, but the whole event is returned, so its
    // cells and numbers are compared too.
    return kRuleEvents.contains(event.substr(0, event.find(' '))) ? event : std::string();
}

class ModelReplay : public testing::TestWithParam<Solved> {};

TEST_P(ModelReplay, TellsTheRuleEventsAndTheEndOfTheScene) {
    const std::string text = engine::ReadText(GetParam().level.string());
    const PuzzleLevel level = ParseLevelDocument(text);
    const std::vector<ReplayAction> script =
        ParseReplayScript(engine::ReadText(GetParam().solution.string()));
    CheckReplayScript(script, level);

    std::vector<std::string> inScene, onModel;
    // Makes a callback that appends to the given list. It holds a reference, so the list must live
    // until the replay has finished.
    auto collect = [](std::vector<std::string>& into, bool timed) {
        return [&into, timed](const std::string& line) {
            if (std::string event = RuleEvent(line, timed); !event.empty()) into.push_back(event);
        };
    };
    // Lines from the scene begin with a time and those from the model do not, which is why the two
    // collectors differ in their flag.
    const ReplayResult scene = RunReplay(text, level, script, {}, collect(inScene, true));
    const ModelReplayResult model = RunModelReplay(level, script, collect(onModel, false));

    EXPECT_EQ(onModel, inScene);
    EXPECT_EQ(model.outcome, scene.outcome);
    EXPECT_EQ(model.moves, scene.moves);
    EXPECT_EQ(model.goalsReached, scene.goalsReached);
    EXPECT_EQ(model.goals, scene.goals);
}

INSTANTIATE_TEST_SUITE_P(StoredSolutions, ModelReplay, testing::ValuesIn(StoredSolutions()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the relative path is used with all else replaced:
                             // data/F/L.sav becomes data_F_L_sav.
                             std::string name = fs::relative(info.param.level, kSource).string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(ModelReplay, RestartsTheRoundAndTellsWhereTheRulesRefuse) {
    PuzzleLevel level;
    level.d = {19, 15};
    // The road is just 40 and 41. Cell 59 = 40 + 19 lies one row up with no road on it, so the
    // first drive is declined.
    level.r = {40, 41};
    level.s = {{{40}, {41}, 0, {}}};
    const std::vector<ReplayAction> script = ParseReplayScript("car 0 59\nrestart\ncar 0 41\n");
    std::vector<std::string> lines;
    const ModelReplayResult result =
        RunModelReplay(level, script, [&](const std::string& line) { lines.push_back(line); });
    // The goal is announced again after the restart, and the result counts a single move: the
    // accepted drive to 41, not the declined one.
    EXPECT_EQ(lines, (std::vector<std::string>{"goalAdded 0", "pathDeclined 0 40 59", "goalAdded 0",
                                               "pathAdded 0 40 41", "goalReached 0",
                                               "result won moves=1 goals=1/1"}));
    EXPECT_EQ(result.outcome, ReplayResult::Outcome::Won);
}

}  // namespace
