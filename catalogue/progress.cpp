/*
 * Holds the rules for level results: which dictionary a level type uses, which bits a win earns,
 * how a win merges into a stored result, and how results go to and from JSON. Reading starts from
 * new records and fills them member by member, so absent or null members keep their defaults. A
 * wrong type or range throws with the member's name, and one bad level record ends the whole read,
 * with the dictionary and the level put in front of the message.
 */
#include "catalogue/progress.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

// Floats go out with their shortest decimal form (12.7, not 12.699999809265137).
double ShortestDouble(float value) {
    // Large enough for the shortest form of any float plus the end mark that strtod needs.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

std::invalid_argument MemberError(const char* member, const char* expected) {
    return std::invalid_argument(std::string("\"") + member + "\" must be " + expected);
}

void ReadInt32(const nlohmann::json& json, const char* member, std::int32_t& field) {
    auto found = json.find(member);
    if (found == json.end() || found->is_null()) return;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned numbers are tested first, because is_number_integer also holds for them and a value
    // above the signed 64-bit range would turn negative when read as signed. 2147483648 is refused
    // here, and so is 3.0, which the parser stores as a float.
    if (found->is_number_unsigned()) {
        if (found->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) {
            field = static_cast<std::int32_t>(found->get<std::uint64_t>());
            return;
        }
    } else if (found->is_number_integer()) {
        auto value = found->get<std::int64_t>();
        if (value >= kMin && value <= kMax) {
            field = static_cast<std::int32_t>(value);
            return;
        }
    }
    throw MemberError(member, "a 32-bit integer");
}

void ReadFloat(const nlohmann::json& json, const char* member, float& field) {
    auto found = json.find(member);
    if (found == json.end() || found->is_null()) return;
    // Anything but a number becomes NAN, so the one test below refuses it together with infinities
    // and values beyond the float range, whose conversion to float would be undefined.
    double value = found->is_number() ? found->get<double>() : NAN;
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw MemberError(member, "a number");
    field = static_cast<float>(value);
}

void ReadDictionary(const nlohmann::json& json, const char* member, ProgressDictionary& out) {
    auto found = json.find(member);
    if (found == json.end() || found->is_null()) return;
    if (!found->is_object()) throw MemberError(member, "an object of level results");
    for (const auto& [level, record] : found->items()) {
        try {
            out[level] = record.get<ProgressData>();
        } catch (const std::exception& error) {
            throw std::invalid_argument(std::string(member) + " \"" + level +
                                        "\": " + error.what());
        }
    }
}

}  // namespace

ProgressDictionary& DictionaryFor(Progress& progress, LevelType levelType) {
    switch (levelType) {
        case LevelType::Full:
            return progress.full;
        case LevelType::Extra:
            return progress.extra;
        default:
            return progress.user;
    }
}

const ProgressDictionary& DictionaryFor(const Progress& progress, LevelType levelType) {
    // The other overload only picks a member and writes nothing, and the reference is const again
    // on return, so one switch serves both.
    return DictionaryFor(const_cast<Progress&>(progress), levelType);
}

// The combined mode adds its own bit to the two single ones: timer on and visuals off give 1 | 2 |
// 4 = 7. Timer on with visuals gives 1, and timer off with visuals gives 0.
std::int32_t FinishBits(bool timerOn, bool visualsOn) {
    std::int32_t bits = static_cast<std::int32_t>(ModeType::Basic);
    if (timerOn) bits |= static_cast<std::int32_t>(ModeType::Timer);
    if (!visualsOn) bits |= static_cast<std::int32_t>(ModeType::Night);
    if (timerOn && !visualsOn) bits |= static_cast<std::int32_t>(ModeType::TimerNight);
    return bits;
}

// The stored record can end up mixing several wins: 12 steps and 300 points, merged with a win of
// 10 steps and 250 points, become 10 steps and 300 points. Equal values change nothing.
bool MergeProgress(ProgressData& stored, const ProgressData& won, bool timerOn) {
    bool changed = false;
    if (won.steps < stored.steps) {
        stored.steps = won.steps;
        changed = true;
    }
    if (won.points > stored.points) {
        stored.points = won.points;
        changed = true;
    }
    if (timerOn && won.time < stored.time) {
        stored.time = won.time;
        changed = true;
    }
    // Bits are added and never taken away: stored 1 and won 2 give 3, and winning with 2 once more
    // reports no change.
    std::int32_t finish = stored.finish | won.finish;
    if (finish != stored.finish) {
        stored.finish = finish;
        changed = true;
    }
    return changed;
}

void to_json(nlohmann::ordered_json& json, const ProgressData& data) {
    // The ordered JSON type keeps the members as listed; the plain one would sort them by name.
    json = nlohmann::ordered_json{{"steps", data.steps},
                                  {"points", data.points},
                                  {"time", ShortestDouble(data.time)},
                                  {"finish", data.finish}};
}

void from_json(const nlohmann::json& json, ProgressData& data) {
    if (!json.is_object()) throw std::invalid_argument("a level result must be an object");
    data = ProgressData{};
    ReadInt32(json, "steps", data.steps);
    ReadInt32(json, "points", data.points);
    ReadFloat(json, "time", data.time);
    ReadInt32(json, "finish", data.finish);
}

void to_json(nlohmann::ordered_json& json, const Progress& progress) {
    json = nlohmann::ordered_json{
        {"full", progress.full}, {"extra", progress.extra}, {"user", progress.user}};
}

void from_json(const nlohmann::json& json, Progress& progress) {
    if (!json.is_object()) throw std::invalid_argument("the progress must be a JSON object");
    // Emptied only after the shape check, so a value that is no object leaves the caller's
    // progress as it was. A throw further down leaves what was read until then.
    progress = Progress{};
    ReadDictionary(json, "full", progress.full);
    ReadDictionary(json, "extra", progress.extra);
    ReadDictionary(json, "user", progress.user);
}
