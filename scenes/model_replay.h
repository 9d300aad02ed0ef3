#pragma once
// Plays the tile, car and alternative-start actions of a replay script on the puzzle model
// alone: no scene, no round clock, no phases. It tells the same rule events as the scene's
// replay (tile steps, car path steps, goals, rule messages), one per line without a time, and
// ends with "result OUTCOME moves=N goals=R/G". Waits only let delayed rule messages show;
// a restart starts the round again from the level's start.

#include <string>
#include <vector>

#include "board/puzzle_level.h"
#include "scenes/puzzle_replay.h"
#include "scenes/replay_script.h"

struct ModelReplayResult {
    ReplayResult::Outcome outcome = ReplayResult::Outcome::Running;
    std::int32_t moves = 0;
    std::int32_t goalsReached = 0;
    std::int32_t goals = 0;

    // "result won moves=5 goals=1/1"
    std::string Line() const;
};

// Throws ReplayLevelError when the model refuses the level; the script must have been checked
// against the level (CheckReplayScript).
ModelReplayResult RunModelReplay(const PuzzleLevel& level, const std::vector<ReplayAction>& script,
                                 const ReplayOutput& output);
