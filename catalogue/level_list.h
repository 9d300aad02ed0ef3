#pragma once
// The level lists of the menu as the browser builds them: the campaign and the extra levels
// named by the scenes list, with a heading wherever the chapter folder changes, and the
// player's own levels in the user level folder. Positions from the first locked one on stay
// locked until enough levels of the type are won: every win opens one more.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/level_types.h"
#include "catalogue/scenes_list.h"

struct LevelListSettings {
    LevelType levelType = LevelType::Full;
    bool lockingEnabled = true;
    std::int32_t unlockGroupSize = 3;
    bool overrideNameWithNumber = false;  // show the position (from 1) instead of the name
    bool readDocuments = true;            // take the name and author from each level file
};

struct LevelListItem {
    bool heading = false;
    // A heading's folder (untranslated); a level's shown name.
    std::string text;
    // The level's path in the folder of its type, without the suffix, with the platform's
    // separator: what the hand-over and the progress file know it by.
    std::string path;
    std::string author;                       // empty when the document names none
    std::optional<std::string> documentText;  // the file as read, when it is a level
    std::int32_t levelId = 0;                 // counted from 1
    bool locked = false;
};

// The first position that stays locked, with `finishedCount` levels of the type won.
std::int32_t FirstLockedId(std::int32_t unlockGroupSize, std::int32_t finishedCount);

// Campaign (Full) or extra (Extra) levels. The level store's levelType becomes the list's, as
// its level files are read through it. Extra lists end with the heading "Happy puzzle solving!".
std::vector<LevelListItem> ListSceneLevels(const ScenesList& scenes,
                                           const LevelListSettings& settings,
                                           std::int32_t finishedCount);
// Every ".sav" file of the user level folder, sorted by name so the list keeps its order.
// Throws std::filesystem::filesystem_error when the folder cannot be read; a missing folder is
// an empty list (the menu creates it, tools do not).
std::vector<LevelListItem> ListUserLevels(const LevelListSettings& settings,
                                          std::int32_t finishedCount);
