#pragma once
// Where the game finds its shipped data and keeps the player's own files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Read-only app data: TILEWAYS_APP_DATA, else the source tree's data/ when running from a build,
// else the installed data folder. May be a "://" location.
std::filesystem::path AppDataFolder();

// Shipped data files are small: a larger one is refused rather than read into memory.
inline constexpr std::uintmax_t kMaxAppDataBytes = 4 * 1024 * 1024;
// The text of `name` in the app data folder, read as ReadTextBounded (text_file.h) reads: a
// FIFO, a device or a link to one is refused, not waited on. Throws engine::ReadError
// (missing() when there is no such file) or std::runtime_error for a fetch.
std::string ReadAppDataText(std::string_view name);

// Writable user data: TILEWAYS_USER_DATA, else $XDG_DATA_HOME/tileways, else
// ~/.local/share/tileways. Created when missing; throws std::filesystem::filesystem_error.
std::filesystem::path UserDataFolder();

// folder / name, for names that come from players or files. Throws std::invalid_argument when
// the name is empty, absolute, holds a NUL or a ".." part, as those could leave the folder.
std::filesystem::path JoinInside(const std::filesystem::path& folder, std::string_view name);

}  // namespace engine
