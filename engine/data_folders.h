#pragma once
// Where the game finds its shipped data and keeps the player's own files.

#include <filesystem>
#include <string_view>

namespace engine {

// Read-only app data: TILEWAYS_APP_DATA, else the source tree's data/ when running from a build,
// else the installed data folder. May be a "://" location.
std::filesystem::path AppDataFolder();

// Writable user data: TILEWAYS_USER_DATA, else $XDG_DATA_HOME/tileways, else
// ~/.local/share/tileways. Created when missing; throws std::filesystem::filesystem_error.
std::filesystem::path UserDataFolder();

// folder / name, for names that come from players or files. Throws std::invalid_argument when
// the name is empty, absolute, holds a NUL or a ".." part, as those could leave the folder.
std::filesystem::path JoinInside(const std::filesystem::path& folder, std::string_view name);

}  // namespace engine
