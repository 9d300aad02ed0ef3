/*
 * Turns a level file's path into the store's fields by trying the campaign, extra and user level
 * folders in turn. Paths are made canonical before they are compared, so links and relative parts
 * do not hide a match.
 */
#include "scenes/level_hand_over.h"

#include <array>
#include <exception>
#include <utility>

#include "engine/data_folders.h"

namespace fs = std::filesystem;

namespace {

// The file's path below `folder`, or empty when it lies elsewhere.
fs::path Inside(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error) return {};
    // lexically_relative compares the paths' text alone: for /a/levels and /a/other/x.sav it gives
    // ../other/x.sav, so a leading ".." marks a file outside the folder.
    const fs::path relative = file.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") return {};
    return relative;
}

}  // namespace

LevelHandOver HandOverForFile(const fs::path& file) {
    std::error_code error;
    const fs::path full = fs::weakly_canonical(file, error);
    LevelHandOver handOver{file.stem().string(), file.stem().string(), LevelType::User};
    if (error) return handOver;
    std::array<std::pair<fs::path, LevelType>, 3> folders{{
        {engine::AppDataFolder() / "campaign", LevelType::Full},
        {engine::AppDataFolder() / "levels", LevelType::Extra},
        {{}, LevelType::User},
    }};
    try {
        folders[2].first = engine::UserDataFolder() / "levels";
    } catch (const std::exception&) {
        // Without a user folder the file cannot lie in it.
    }
    for (const auto& [folder, type] : folders) {
        if (folder.empty()) continue;
        fs::path relative = Inside(folder, full);
        if (relative.empty()) continue;
        // campaign/Colors/mixing.sav ends up as the path "Colors/mixing", with forward slashes on
        // every platform, and the name "mixing".
        relative.replace_extension();
        return {relative.generic_string(), full.stem().string(), type};
    }
    return handOver;
}
