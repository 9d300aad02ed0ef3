// Arbitrary text as a replay script for a small level: it must refuse with ReplayScriptError
// (naming a line of the script) or give actions that the level knows; short ones are then
// played headless to their end, which must come within the replay's bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/level_document.h"
#include "engine/log.h"
#include "scenes/puzzle_replay.h"
#include "scenes/replay_script.h"

namespace {

// Two paths over a short road with a movable tile, as in the shipped test levels.
const std::string kLevel =
    R"({"d":{"x":19,"y":15},"r":[40,41,42,60,61,62],"rs":[40,41,43,60,61,62],)"
    R"("s":[{"s":[40],"f":[42],"c":0},{"s":[60],"f":[62],"c":1}],"n":"fuzz"})";

// Playing costs a scene per restart and a frame per tenth of a second waited.
bool WorthPlaying(const std::vector<ReplayAction>& actions) {
    float waited = 0;
    int restarts = 0;
    for (const ReplayAction& action : actions) {
        waited += action.kind == ReplayAction::Kind::Wait ? action.seconds : 0;
        restarts += action.kind == ReplayAction::Kind::Restart;
    }
    return actions.size() <= 40 && waited <= 30 && restarts <= 2;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PuzzleLevel level = ParseLevelDocument(kLevel);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ReplayAction> actions;
    try {
        actions = ParseReplayScript(text);
        CheckReplayScript(actions, level);
    } catch (const ReplayScriptError& error) {
        if (error.line() < 1) std::abort();
        return 0;
    }
    for (const ReplayAction& action : actions) {
        if (action.line < 1) std::abort();
        const bool needsCells =
            action.kind == ReplayAction::Kind::Tile || action.kind == ReplayAction::Kind::AltStart;
        if (needsCells && action.cells.empty()) std::abort();
    }
    if (!WorthPlaying(actions)) return 0;
    ReplayOptions options;
    options.frameTime = 0.1f;
    try {
        RunReplay(kLevel, level, actions, options, [](const std::string&) {});
    } catch (const ReplayLimitError&) {
    }
    return 0;
}
