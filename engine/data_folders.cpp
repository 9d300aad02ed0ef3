/*
 * Finds the folders for shipped data and for the player's files from environment variables with
 * fallbacks, and vets names before joining them to a folder. An empty variable counts as unset.
 * Nothing is cached, so each call reads the environment again.
 */
#include "engine/data_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/text_file.h"

namespace engine {

namespace {

std::optional<std::filesystem::path> NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
    // HOME wins over the password database, so a user can redirect the folder; the database serves
    // processes started without HOME.
    if (auto home = NonEmptyEnv("HOME")) return *home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    throw std::runtime_error("no home folder for the user data: HOME is not set");
}

// Relative XDG values are invalid and must be ignored.
std::filesystem::path DataHome() {
    auto xdg = NonEmptyEnv("XDG_DATA_HOME");
    if (xdg && xdg->is_absolute()) return *xdg;
    return HomeFolder() / ".local" / "share";
}

std::invalid_argument Refused(std::string_view name, std::string_view reason) {
    return std::invalid_argument("refused file name \"" + std::string(name) +
                                 "\": " + std::string(reason));
}

}  // namespace

std::filesystem::path AppDataFolder() {
    if (auto folder = NonEmptyEnv("TILEWAYS_APP_DATA")) return *folder;
    // With an error code the check does not throw: a folder that cannot be examined counts as
    // absent, and the installed one is used.
    std::error_code ignored;
    if (std::filesystem::is_directory(TILEWAYS_SOURCE_DATA_DIR, ignored)) {
        return TILEWAYS_SOURCE_DATA_DIR;
    }
    return TILEWAYS_INSTALL_DATA_DIR;
}

std::string ReadAppDataText(std::string_view name) {
    return ReadTextBounded((AppDataFolder() / name).string(), kMaxAppDataBytes);
}

std::filesystem::path UserDataFolder() {
    std::filesystem::path folder;
    if (auto overridden = NonEmptyEnv("TILEWAYS_USER_DATA")) {
        folder = *overridden;
    } else {
        folder = DataHome() / "tileways";
    }
    std::error_code error;
    // A folder that already exists is no error here, so repeated calls are fine.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::filesystem::filesystem_error("cannot create the user data folder", folder,
                                                error);
    }
    return folder;
}

std::filesystem::path JoinInside(const std::filesystem::path& folder, std::string_view name) {
    if (name.empty()) throw Refused(name, "it is empty");
    if (name.find('\0') != std::string_view::npos) {
        // Built without Refused, as the name's NUL would cut the message short for readers of
        // what().
        throw std::invalid_argument("refused file name: it contains a NUL character");
    }
    std::filesystem::path relative(name);
    if (relative.has_root_path()) throw Refused(name, "it is absolute");
    // Compares whole parts: "a..b" passes, while "maps/../x" is refused although it would stay
    // inside.
    for (const auto& part : relative) {
        if (part == "..") throw Refused(name, "it leads out of its folder");
    }
    return folder / relative;
}

}  // namespace engine
