#pragma once
// Plays a level headless at a fixed frame time and tells what happens, one line per event,
// each prefixed by the game time: the round's phases, tile steps, car path steps, goals, rule
// messages, the end, and the HUD's result and message lines whenever they show a new text. It
// never reads the player's stored settings: the round runs with the options given here. It runs
// frames until the round has started, performs the script, then runs until the round has ended
// and its restart delay has passed, or until 10 s of game time passed after the script. No run
// takes longer than 2 hours of game time (or the frames of that at 60 a second) or restarts the
// round more than 20 times.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/level_types.h"
#include "board/puzzle_level.h"
#include "scenes/replay_script.h"

struct ReplayOptions {
    bool timer = false;
    bool night = false;
    bool visuals = true;
    std::optional<float> solveTime;
    bool autoShuffle = false;
    std::optional<std::uint64_t> seed;  // for every random draw
    float frameTime = 1.0f / 60.0f;
    std::string language;  // a code of the translation table; empty keeps its first language
    // The level store's hand-over: the HUD shows the name, and with `recordProgress` a won round
    // is recorded in the progress file under the path. Without a path nothing is recorded.
    std::string levelPath;
    std::string levelName;
    LevelType levelType = LevelType::User;
    bool recordProgress = false;
};

struct ReplayResult {
    enum class Outcome { Running, Won, Failed };

    Outcome outcome = Outcome::Running;
    std::int32_t points = 0;
    std::int32_t moves = 0;
    std::int32_t goalsReached = 0;
    std::int32_t goals = 0;
    float timeSpent = 0;

    // "result won points=84 moves=5 goals=1/1 time=30.00"
    std::string Line() const;
};

const char* OutcomeName(ReplayResult::Outcome outcome);

// The level's layers refused the document.
class ReplayLevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The translation table has no such language; the message names the ones it has.
class ReplayOptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The replay ran past its bound of game time or frames.
class ReplayLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using ReplayOutput = std::function<void(const std::string& line)>;

// Throws ReplayLevelError when the level cannot be played, ReplayOptionError for an unknown
// language and ReplayLimitError past the bound; the script must have been checked against the level
// (CheckReplayScript).
ReplayResult RunReplay(const std::string& levelText, const PuzzleLevel& level,
                       const std::vector<ReplayAction>& script, const ReplayOptions& options,
                       const ReplayOutput& output);
