// tileways replay LEVEL [SCRIPT]: plays a level headless and prints what happens, one line per
// event, with the HUD's texts in the language of --lang, ending with the result. A won round is
// recorded in the progress file only with --record-progress. SCRIPT "-" is read from standard
// input. With --expect the exit status tells whether the
// result is the expected one, so stored solutions can be checked.

#include <cmath>
#include <iostream>
#include <optional>
#include <string>

#include "app/cli/command_groups.h"
#include "app/cli/input_files.h"
#include "board/level_document.h"
#include "scenes/level_hand_over.h"
#include "scenes/model_replay.h"
#include "scenes/puzzle_replay.h"
#include "scenes/replay_script.h"

namespace {

// A script is a few lines per move; this is far above any real one.
constexpr std::uintmax_t kMaxScriptBytes = 1024 * 1024;

// Holds what the options write directly. The values for --solve-time and --seed are kept beside
// the replay options and copied over only when they were given.
struct ReplayRequest {
    std::string level;
    std::string script;
    ReplayOptions options;
    float solveTime = 0;
    std::uint64_t seed = 0;
    // Empty means that any outcome will do.
    std::string expect;
    bool model = false;
};

// Checks in two passes: first the text as a script, then its actions against the level they are
// meant for. Errors of either pass are reported with the script's path and line.
std::vector<ReplayAction> ParseScript(const std::string& path, const std::string& text,
                                      const PuzzleLevel& level) {
    try {
        std::vector<ReplayAction> actions = ParseReplayScript(text);
        CheckReplayScript(actions, level);
        return actions;
    } catch (const ReplayScriptError& error) {
        const std::string message = error.what();
        // "line N: ..." becomes "FILE:N: ...", as compilers name places.
        const std::string detail = message.substr(message.find(": ") + 2);
        FailCommand(path + ":" + std::to_string(error.line()) + ": " + detail);
    }
}

// Compares names, so the values --expect admits must be spelled as OutcomeName spells them. A
// mismatch exits with status 1.
void CheckExpected(const std::string& expect, ReplayResult::Outcome outcome) {
    if (!expect.empty() && expect != OutcomeName(outcome))
        FailCommand("expected the round to be " + expect + ", it ended " + OutcomeName(outcome), 1);
}

// The output of both kinds of replay. Flushing each line lets a reader on a pipe follow the events
// as they happen.
void PrintLine(const std::string& line) {
    std::cout << line << std::endl;
}

// The level is parsed before the script because the script is checked against it. Without SCRIPT
// the list of actions stays empty and the level is still run. From there either the rules alone or
// the full scene plays it, and both end in CheckExpected.
void Replay(ReplayRequest& request, const CLI::App& command) {
    const std::string levelText = ReadInputText(request.level, kMaxDocumentBytes);
    const PuzzleLevel level = ParseInputLevel(request.level, levelText);
    std::vector<ReplayAction> script;
    if (!request.script.empty())
        script = ParseScript(request.script, ReadInputText(request.script, kMaxScriptBytes, true),
                             level);
    // Returns before any replay option is looked at, so an option given here would be ignored in
    // silence; the exclusions in AddReplayCommand refuse such a command line instead.
    if (request.model) {
        ModelReplayResult result;
        try {
            result = RunModelReplay(level, script, PrintLine);
        } catch (const ReplayLevelError& error) {
            FailCommand(request.level + ": the level cannot be played: " + error.what());
        }
        CheckExpected(request.expect, result.outcome);
        return;
    }
    // Asks whether the option was given, not what it holds: 0 is a valid seed and cannot also
    // stand for none. Without the option the replay keeps its own default.
    if (command.count("--solve-time")) request.options.solveTime = request.solveTime;
    if (command.count("--seed")) request.options.seed = request.seed;
    // The path, name and type are worked out from the file as the play command does it, so the
    // scene knows the level by the same identity in a replay as in the window.
    const LevelHandOver handOver = HandOverForFile(request.level);
    request.options.levelPath = handOver.path;
    request.options.levelName = handOver.name;
    request.options.levelType = handOver.type;

    ReplayResult result;
    try {
        result = RunReplay(levelText, level, script, request.options, PrintLine);
    } catch (const ReplayLevelError& error) {
        FailCommand(request.level + ": the level cannot be played: " + error.what());
    } catch (const ReplayOptionError& error) {
        // Counts as a usage error, unlike a level that cannot be played, since the command line is
        // what has to change.
        FailCommand(std::string("--lang: ") + error.what(), kExitUsage);
    } catch (const ReplayLimitError& error) {
        FailCommand(request.level + ": " + error.what());
    }
    CheckExpected(request.expect, result.outcome);
}

// Returns an empty string for a good value, as CLI11 expects. The whole text must be used: "5s"
// stops after one of two characters and is refused. stof also reads "inf" and "nan", hence the
// test for a finite value. Text without a number makes it throw, and the empty handler lets that
// fall through to the same message.
std::string CheckSeconds(const std::string& text, float least, float most,
                         const std::string& range) {
    try {
        std::size_t used = 0;
        const float value = std::stof(text, &used);
        if (used == text.size() && std::isfinite(value) && value >= least && value <= most)
            return {};
    } catch (const std::exception&) {
    }
    return "expected seconds " + range;
}

// The lambda copies the bounds and the text because the validator is called during parsing, when
// the arguments of this function are gone.
CLI::Validator Seconds(float least, float most, const std::string& range) {
    return CLI::Validator(
        [=](const std::string& text) { return CheckSeconds(text, least, most, range); }, "S");
}

void AddReplayCommand(CLI::App& app) {
    static ReplayRequest request;
    CLI::App* replay = app.add_subcommand(
        "replay", "Play a level headless, perform a script of moves and print what happens");
    replay->add_option("LEVEL", request.level, "Level file")->required();
    replay->add_option("SCRIPT", request.script,
                       "Script of moves, one action per line; - reads standard input");
    replay->add_flag("--timer", request.options.timer, "Play against the countdown");
    replay->add_flag("--night", request.options.night, "Play in night mode");
    // The braces give the value stored when the flag is present, so --no-visuals sets visuals to
    // false.
    replay->add_flag("--no-visuals{false}", request.options.visuals, "Play without visual aids");
    // CheckSeconds includes its lower bound, so the bound is the smallest float above 0; that
    // refuses 0 itself and admits every greater value up to the maximum.
    replay->add_option("--solve-time", request.solveTime, "Length of the countdown in seconds")
        ->check(Seconds(std::nextafter(0.0f, 1.0f), 3600, "above 0, at most 3600"));
    replay->add_flag("--auto-shuffle", request.options.autoShuffle,
                     "Scramble the board instead of replaying its stored start");
    replay->add_option("--seed", request.seed, "Seed of every random draw");
    replay
        ->add_option("--frame-time", request.options.frameTime,
                     "Seconds per frame, from 0.001 to 1")
        ->check(Seconds(0.001f, 1, "from 0.001 to 1"));
    replay->add_option("--lang", request.options.language,
                       "Language of the HUD's texts, a code of the translation table (GER, ...)");
    replay->add_flag("--record-progress", request.options.recordProgress,
                     "Record a won round in the progress file, as the game does");
    replay->add_option("--expect", request.expect, "Exit with status 1 unless the round ends so")
        ->check(CLI::IsMember({"won", "failed"}));
    // The rules alone know no clock, no lighting, no language and no random draws.
    replay
        ->add_flag("--model", request.model,
                   "Play the tile, car and alternative-start actions on the rules alone, "
                   "without a scene or a round clock")
        ->excludes("--timer")
        ->excludes("--night")
        ->excludes("--no-visuals")
        ->excludes("--solve-time")
        ->excludes("--auto-shuffle")
        ->excludes("--seed")
        ->excludes("--frame-time")
        ->excludes("--lang")
        ->excludes("--record-progress");
    // The subcommand is captured because Replay asks it which options were given. The app owns it,
    // so the pointer is still good when the callback runs.
    replay->callback([replay] { Replay(request, *replay); });
}

[[maybe_unused]] const bool registered = RegisterCommandGroup("replay", AddReplayCommand);

}  // namespace
