#pragma once
// An exclusive lock between processes (and between threads) for reading, changing and writing
// a file as one step. It is an flock on a lock file of its own beside the file, "<name>.lock",
// because the file itself is replaced by a rename at every write and a lock on it would go with
// the old one. Ends with the scope or with the process, however it ends.

#include <filesystem>

namespace engine {

class FileLock {
public:
    // Waits until the lock is free. When no lock file can be made (a read-only folder, a web
    // location) the lock is not taken, which is logged; the caller goes on without it.
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace engine
