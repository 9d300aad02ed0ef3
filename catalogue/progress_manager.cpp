/*
 * Keeps the best results up to date by listening to the round and to the level store. A win is
 * gathered in OnGameWon and merged by SetProgress, while a saved or deleted level loses its
 * results through RemoveProgress. Both paths take the level type from SaveManager's static state,
 * so that must still describe the level concerned when the event arrives. The totals are computed
 * from the dictionaries on each call, so there is no second count to keep in step.
 */
#include "catalogue/progress_manager.h"

#include <algorithm>
#include <limits>

#include "catalogue/shown_texts.h"
#include "engine/data_folders.h"
#include "paths/goal_evaluator.h"

namespace {

// Sums of a hand-edited file must not overflow.
template <class Member>
std::int32_t SaturatedSum(const ProgressDictionary& results, Member member) {
    // Added up in 64 bits and clamped at the end: 2147483647 and 1 give 2147483647 instead of a
    // negative number.
    std::int64_t sum = 0;
    for (const auto& [level, result] : results) sum += result.*member;
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(sum, kMin, kMax));
}

}  // namespace

void ProgressManager::Initialize() {
    // Comes before the listeners are bound, so that a win is merged into the loaded results.
    LoadData();
    if (PuzzleGameHandler* round = EnsureHandler(*this))
        round->onGameWon().Add(this, [this] { OnGameWon(); });
    if (SaveManager* store = saveMan.Get()) {
        // One function serves both events: saving a level drops its results just as deleting it
        // does.
        auto forget = [this](const std::string& levelName) { OnLevelChanged(levelName); };
        store->onLevelDeleted.Add(this, forget);
        store->onLevelSaved.Add(this, forget);
    }
}

std::string ProgressManager::FilePath() {
    return (engine::UserDataFolder() / "data.usr").string();
}

bool ProgressManager::GetProgress(const std::string& level, LevelType levelType,
                                  ProgressData& progData) const {
    const ProgressDictionary& results = GetDataForType(levelType);
    auto found = results.find(level);
    // progData keeps the caller's values when the level has no result.
    if (found == results.end()) return false;
    progData = found->second;
    return true;
}

void ProgressManager::SetProgress(const std::string& level, const ProgressData& progData) {
    // A time taken with the timer off is only the time limit: it never replaces a stored one.
    const bool timerOn = handler && handler->enableTimer;
    const LevelType levelType = SaveManager::levelType;
    const bool stored = UpdateData([&](Progress& progress) {
        // A new level takes the whole win, its time included even with the timer off. For a known
        // level try_emplace leaves the entry alone and MergeProgress decides. A new finish bit
        // counts as a change even when no number got better.
        auto [entry, isNew] = DictionaryFor(progress, levelType).try_emplace(level, progData);
        return isNew || MergeProgress(entry->second, progData, timerOn);
    });
    if (stored) onProgress.Raise(std::string(shown_texts::kBestScore));
}

void ProgressManager::RemoveProgress(const std::string& level, LevelType levelType) {
    UpdateData([&](Progress& progress) {
        DictionaryFor(progress, levelType).erase(level);
        return true;
    });
}

std::int32_t ProgressManager::GetFinishedCount(LevelType levelType) const {
    return static_cast<std::int32_t>(GetDataForType(levelType).size());
}

// A result with finish 7 is counted for Timer, for Night and for TimerNight, so the counts of
// different modes overlap and do not add up to the number of levels.
std::int32_t ProgressManager::GetFinishedCount(LevelType levelType, ModeType mode) const {
    std::int32_t count = 0;
    for (const auto& [level, result] : GetDataForType(levelType))
        if (result.finish & static_cast<std::int32_t>(mode)) ++count;
    return count;
}

std::int32_t ProgressManager::GetFinishedSteps(LevelType levelType) const {
    return SaturatedSum(GetDataForType(levelType), &ProgressData::steps);
}

float ProgressManager::GetFinishedTime(LevelType levelType) const {
    float sum = 0;
    for (const auto& [level, result] : GetDataForType(levelType)) sum += result.time;
    return sum;
}

std::int32_t ProgressManager::GetFinishedPoints(LevelType levelType) const {
    return SaturatedSum(GetDataForType(levelType), &ProgressData::points);
}

void ProgressManager::OnGameWon() {
    // Runs only as a listener of the round's win event, which is why handler is used without a
    // test.
    PuzzleGameHandler& round = *handler;
    ProgressData won;
    // Without a goal evaluator the steps stay at their default of 0.
    if (GoalEvaluator* goals = round.goalEvaluator()) won.steps = goals->moves();
    won.points = round.NumPoints();
    won.time = round.TimeSpent();
    won.finish = FinishBits(round.enableTimer, round.enableVisuals);
    // The path the level was loaded from is the key in the dictionary.
    SetProgress(SaveManager::asyncLoadPath, won);
}

void ProgressManager::OnLevelChanged(const std::string& levelName) {
    RemoveProgress(levelName, SaveManager::levelType);
}
