#pragma once
// The player's best results per level, as kept in the progress file: one dictionary per level
// type, from level path to the best values of all wins of that level.

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "board/level_types.h"
#include "catalogue/mode_type.h"

struct ProgressData {
    std::int32_t steps = 0;   // moves of the round
    std::int32_t points = 0;  // the round's score
    float time = 0;           // seconds spent
    std::int32_t finish = 0;  // ModeType bits of the modes won in

    bool operator==(const ProgressData&) const = default;
};

using ProgressDictionary = std::map<std::string, ProgressData>;

struct Progress {
    ProgressDictionary full;   // campaign levels
    ProgressDictionary extra;  // extra levels
    ProgressDictionary user;   // the player's own and random levels

    bool operator==(const Progress&) const = default;
};

// The dictionary of a level type: Full and Extra have their own, every other type shares user.
ProgressDictionary& DictionaryFor(Progress& progress, LevelType levelType);
const ProgressDictionary& DictionaryFor(const Progress& progress, LevelType levelType);

// The finish bits of a win with these settings.
std::int32_t FinishBits(bool timerOn, bool visualsOn);

// Takes each better value of `won` on its own: fewer steps, more points, less time (only when
// the timer ran, as otherwise the time is just the limit), and every new mode bit. True when
// anything changed.
bool MergeProgress(ProgressData& stored, const ProgressData& won, bool timerOn);

// JSON members in declaration order. Reading keeps the value of a new record for absent members
// and throws nlohmann::json exceptions for members of the wrong type or range.
void to_json(nlohmann::ordered_json& json, const ProgressData& data);
void from_json(const nlohmann::json& json, ProgressData& data);
void to_json(nlohmann::ordered_json& json, const Progress& progress);
void from_json(const nlohmann::json& json, Progress& progress);
