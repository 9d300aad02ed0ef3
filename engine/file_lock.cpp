#include "engine/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/http_fetch.h"
#include "engine/log.h"

namespace engine {

FileLock::FileLock(const std::filesystem::path& file) {
    if (IsUrl(file.string())) return;
    const std::filesystem::path lockFile = file.string() + ".lock";
    // The first run on a new user folder must lock too: the write that follows makes the folder
    // anyway, and without it every run racing to be first would go unlocked.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (m_fd < 0) {
        Log::Warn("LOCK: cannot open " + lockFile.string() + ": " + std::strerror(errno));
        return;
    }
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        Log::Warn("LOCK: cannot lock " + lockFile.string() + ": " + std::strerror(errno));
        ::close(m_fd);
        m_fd = -1;
        return;
    }
}

FileLock::~FileLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing the last descriptor releases the lock
}

}  // namespace engine
