/*
 * Turns level names, taken from the scenes list or from a folder scan, into the flat rows of the
 * menu. Both list functions work out the first locked position and set the level store's shared
 * levelType before they build a row, because Level() reads files through that store; the type
 * stays changed after they return. Headings are rows too but take no number, so a row's index and
 * its levelId can differ.
 */
#include "catalogue/level_list.h"

#include <algorithm>
#include <filesystem>

#include "board/puzzle_level.h"
#include "board/save_manager.h"
#include "catalogue/shown_texts.h"

namespace fs = std::filesystem;

namespace {

// The folder part of a level path; empty when it has none.
std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

LevelListItem Heading(std::string folder) {
    LevelListItem item;
    item.heading = true;
    item.text = std::move(folder);
    return item;
}

LevelListItem Level(const std::string& path, bool locked, std::int32_t levelId,
                    const LevelListSettings& settings) {
    LevelListItem item;
    item.path = path;
    item.levelId = levelId;
    item.locked = locked;
    item.text = settings.overrideNameWithNumber ? std::to_string(levelId)
                                                : fs::path(path).filename().string();
    // Without documents the row keeps its file name or number, with no author and no documentText.
    if (!settings.readDocuments) return item;
    std::string text;
    PuzzleLevel document;
    // A missing or broken file still gets its entry, by its file name.
    if (!SaveManager::PreloadLevel(path, text) ||
        !SaveManager::DeserializeLevelDirect(text, document))
        return item;
    // The number wins over the document's own name, while the author is taken either way.
    if (!settings.overrideNameWithNumber && document.n) item.text = *document.n;
    if (document.a) item.author = *document.a;
    item.documentText = std::move(text);
    return item;
}

bool IsLocked(const LevelListSettings& settings, std::int32_t position, std::int32_t firstLocked) {
    return settings.lockingEnabled && position >= firstLocked;
}

}  // namespace

// With a group of 3 and 2 wins the result is 5: positions 0 to 4 are open, which are levels 1 to
// 5.
std::int32_t FirstLockedId(std::int32_t unlockGroupSize, std::int32_t finishedCount) {
    return unlockGroupSize + finishedCount;
}

std::vector<LevelListItem> ListSceneLevels(const ScenesList& scenes,
                                           const LevelListSettings& settings,
                                           std::int32_t finishedCount) {
    const std::int32_t firstLocked = FirstLockedId(settings.unlockGroupSize, finishedCount);
    SaveManager::levelType = settings.levelType;
    const auto& names =
        settings.levelType == LevelType::Extra ? scenes.extraNames : scenes.campaignNames;
    std::vector<LevelListItem> items;
    std::string folder;
    std::int32_t levelId = 1;
    for (const std::string& name : names) {
        const std::string path = scenes.PlatformPath(name);
        // Compares with the previous level's folder only, so a folder that returns later in the
        // list gets a second heading. Levels without a folder at the start get none, as the
        // comparison begins with an empty one.
        if (std::string dir = FolderOf(path); dir != folder) {
            folder = dir;
            items.push_back(Heading(dir));
        }
        // Locking counts from 0 and levelId from 1, hence the subtraction.
        items.push_back(
            Level(path, IsLocked(settings, levelId - 1, firstLocked), levelId, settings));
        ++levelId;
    }
    if (settings.levelType == LevelType::Extra)
        items.push_back(Heading(std::string(shown_texts::kHappyPuzzleSolving)));
    return items;
}

std::vector<LevelListItem> ListUserLevels(const LevelListSettings& settings,
                                          std::int32_t finishedCount) {
    const std::int32_t firstLocked = FirstLockedId(settings.unlockGroupSize, finishedCount);
    SaveManager::levelType = settings.levelType;
    const fs::path folder = SaveManager::GetSaveDirLevel();
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // The size test drops a file named by the bare suffix, which would leave an empty
            // level name.
            const std::string file = entry.path().filename().string();
            if (file.ends_with(SaveManager::saveSuffix) &&
                file.size() > SaveManager::saveSuffix.size())
                names.push_back(file.substr(0, file.size() - SaveManager::saveSuffix.size()));
        }
    // Directory order is unspecified, and both the lock and the number follow from the position,
    // so sorting has to come first.
    std::sort(names.begin(), names.end());
    std::vector<LevelListItem> items;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto position = static_cast<std::int32_t>(i);
        items.push_back(
            Level(names[i], IsLocked(settings, position, firstLocked), position + 1, settings));
    }
    return items;
}
