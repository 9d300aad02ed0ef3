/*
 * Checks whether a data file exists locally and renames an unusable one to a free, time-stamped
 * backup name beside it. The result tells the caller whether the old location may now be written.
 */
#include "catalogue/data_file.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/http_fetch.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

fs::path FreeBackupPath(const fs::path& file) {
    std::string stem = file.string() + "." + Timestamp();
    fs::path candidate = stem + ".bak";
    std::error_code error;
    // The first clash within the same second gets "-2", the next "-3". A failed existence check
    // counts as free and ends the search.
    for (int n = 2; fs::exists(candidate, error); ++n)
        candidate = stem + "-" + std::to_string(n) + ".bak";
    return candidate;
}

}  // namespace

bool LocalFileExists(const std::string& location) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // existing.
    return !engine::IsUrl(location) && fs::exists(fs::symlink_status(location, error));
}

bool SetAsideUnusableFile(const std::string& location, std::string_view reason) {
    std::string problem = "DATA: " + location + " cannot be used (" + std::string(reason) + ")";
    // There is nothing local to lose here, as with a URL or an absent file, so saving may go
    // ahead.
    if (!LocalFileExists(location)) {
        engine::Log::Warn(problem + "; starting with an empty record");
        return true;
    }
    fs::path backup = FreeBackupPath(location);
    std::error_code error;
    fs::rename(location, backup, error);
    if (error) {
        engine::Log::Error(problem + " and cannot be moved aside (" + error.message() +
                           "); it is kept as it is and nothing is saved over it");
        return false;
    }
    engine::Log::Warn(problem + "; kept as " + backup.string() + ", starting with an empty record");
    return true;
}
