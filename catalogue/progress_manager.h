#pragma once
// The player's best results per level, in "data.usr" in the user data folder. Records a result
// whenever the round is won and forgets a level's results when that level is saved again or
// deleted.

#include <cstdint>
#include <string>

#include "board/level_types.h"
#include "board/save_manager.h"
#include "catalogue/data_manager.h"
#include "catalogue/progress.h"
#include "core/events.h"

class ProgressManager : public DataManager<Progress> {
public:
    TextEvent onProgress;  // "Best score!", after a result was stored
    engine::Ref<SaveManager> saveMan;

    // "data.usr" in the user data folder.
    static std::string FilePath();

    void Initialize() override;
    std::string GetPath() const override { return FilePath(); }

    bool GetProgress(const std::string& level, LevelType levelType, ProgressData& progData) const;
    // Merges into the dictionary of the level store's current level type.
    void SetProgress(const std::string& level, const ProgressData& progData);
    // Saves also when the level had no result.
    void RemoveProgress(const std::string& level, LevelType levelType);

    ProgressDictionary& GetDataForType(LevelType levelType) {
        return DictionaryFor(data, levelType);
    }
    const ProgressDictionary& GetDataForType(LevelType levelType) const {
        return DictionaryFor(data, levelType);
    }
    std::int32_t GetFinishedCount(LevelType levelType) const;
    // Results won in any mode of `mode`; Basic has no bit and so counts none.
    std::int32_t GetFinishedCount(LevelType levelType, ModeType mode) const;
    std::int32_t GetFinishedSteps(LevelType levelType) const;
    float GetFinishedTime(LevelType levelType) const;
    std::int32_t GetFinishedPoints(LevelType levelType) const;

private:
    void OnGameWon();
    void OnLevelChanged(const std::string& levelName);
};
