/*
 * Moves whole files between disk and memory and turns text into UTF-8. Reads collect raw bytes
 * from a file or a URL, with or without a limit, and the text functions then pass them through
 * DecodeText. Writes all end in WriteWhole, which resolves links, clears old temporaries, fills a
 * new temporary beside the target and renames it over the target. The low-level helpers report
 * failure through return values and errno, and their callers turn that into exceptions, so errno
 * must be read before another call can change it.
 */
#include "engine/text_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "engine/http_fetch.h"

namespace engine {

namespace {

std::filesystem::filesystem_error FileError(const std::string& what,
                                            const std::filesystem::path& path, int error) {
    return std::filesystem::filesystem_error(what, path,
                                             std::error_code(error, std::system_category()));
}

// Closes a descriptor on every way out of a scope.
class FileHandle {
public:
    // Takes the result of open as it is; a negative value means there is nothing to close.
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const { return fd_; }
    // Close reports errors (delayed write failures on some file systems), so writers check it.
    int Close() {
        int result = ::close(fd_);
        // Cleared even when close failed, so that the destructor does not close the same number
        // again after it may have been reused.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Negative, so it cannot be mistaken for an errno value, which is positive, or for the 0 of
// success.
constexpr int kOverLimit = -1;

// Reads to the end; 0, kOverLimit when more than `limit` bytes come, or the errno of a failure.
int ReadAll(int fd, std::string& content, std::uintmax_t limit) {
    char buffer[64 * 1024];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) return 0;
        // A signal interrupted the call before any data came, so the read is simply repeated.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        // A file may grow while it is read.
        if (content.size() + static_cast<std::size_t>(count) > limit) return kOverLimit;
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

// Unlike ReadBounded, takes whatever can be opened and has no practical size limit.
std::string ReadFile(const std::filesystem::path& path) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) throw FileError("cannot open for reading", path, errno);
    std::string content;
    if (int error = ReadAll(file.Get(), content, SIZE_MAX); error != 0)
        throw FileError("cannot read", path, error);
    return content;
}

std::string ReadBounded(const std::filesystem::path& path, std::uintmax_t limit) {
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // Only ENOENT counts as missing; a file that exists but may not be opened gives false.
    if (file.Get() < 0) throw ReadError(std::strerror(errno), errno == ENOENT);
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced in between.
    if (::fstat(file.Get(), &info) != 0) throw ReadError(std::strerror(errno), false);
    if (!S_ISREG(info.st_mode)) throw ReadError("not a regular file", false);
    std::string content;
    // The reported size turns away a large file before any of it is read, and ReadAll counts again
    // in case it grows. With a limit of 100, a file of 100 bytes passes and one of 101 does not.
    int error = static_cast<std::uintmax_t>(info.st_size) > limit
                    ? kOverLimit
                    : ReadAll(file.Get(), content, limit);
    if (error == kOverLimit)
        throw ReadError("the file has more than " + std::to_string(limit) + " bytes", false);
    if (error != 0) throw ReadError(std::strerror(error), false);
    return content;
}

std::string ReadWhole(const std::string& location) {
    return IsUrl(location) ? HttpGet(location) : ReadFile(location);
}

// One write may take only part of the data: if 4 of 10 bytes are taken, the loop goes on with the
// other 6. On false, errno still holds the reason.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// A bare name such as "save.txt" has no parent path, and an empty path cannot be opened or listed
// as a folder.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Shared by TemporaryName and RemoveStaleTemporaries, which must agree on it: "save.txt" gives
// ".save.txt.tmp".
std::string TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".tmp";
}

// A fresh name beside the target; O_EXCL below makes sure no other writer owns it.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    // Keeps names apart between threads and between writes of one process, as the process id does
    // between processes. Process 4321 starts with ".save.txt.tmp4321-0".
    static std::atomic<unsigned> counter{0};
    return FolderOf(path) /
           (TemporaryPrefix(path) + std::to_string(getpid()) + "-" + std::to_string(counter++));
}

// Temporaries of this target whose writer process is gone were left by a kill or a crash.
// Those of writers still running (this one included) are theirs to finish.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    std::filesystem::directory_iterator folder(FolderOf(path), error);
    // A folder that cannot be listed just ends the loop; cleaning up does not stop the write.
    for (; !error && folder != std::filesystem::directory_iterator(); folder.increment(error)) {
        const std::string name = folder->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        // What follows the prefix must look like "4321-0": digits, a dash, and nothing but digits
        // after it. At most 9 digits before the dash keep the number within a 32-bit pid_t and
        // stol from throwing. Other files that happen to share the prefix are left alone.
        if (dash == 0 || dash == std::string::npos ||
            rest.find_first_not_of("0123456789") != dash ||
            rest.find_first_not_of("0123456789", dash + 1) != std::string::npos || dash > 9)
            continue;
        const pid_t writer = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves that
        // it is gone; EPERM, for one, means that it runs under another user. If the id has been
        // reused by a new process, the temporary stays.
        if (writer == getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        std::filesystem::remove(folder->path(), ignored);
    }
}

// A target that is there must be a regular file; nothing else is replaced.
void RequireRegularOrAbsent(const std::filesystem::path& path) {
    struct stat info {};
    // lstat does not follow links. WriteTarget has already done so, and a link that turns up here
    // after all is refused as not regular.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return;
        throw FileError("cannot write", path, errno);
    }
    if (!S_ISREG(info.st_mode))
        throw FileError("cannot write over what is not a regular file", path,
                        S_ISDIR(info.st_mode) ? EISDIR : EEXIST);
}

// Returns the descriptor, or -1 with errno set, and leaves the chosen name in `temporary`. A name
// already taken leads to another try, with the next counter value.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) {
    for (;;) {
        temporary = TemporaryName(path);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// Makes the rename itself survive a power cut. The new content is in place already, so a
// failure here is not worth failing the write for.
void SyncFolder(const std::filesystem::path& folder) {
    FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.Get() >= 0) ::fsync(handle.Get());
}

void WriteWhole(const std::filesystem::path& link, std::string_view data) {
    // The real file's path is needed from here on: renaming over the link would replace the link,
    // and the temporary must be in the target's own folder because rename does not work across
    // file systems.
    const std::filesystem::path path = WriteTarget(link);
    RequireRegularOrAbsent(path);
    RemoveStaleTemporaries(path);
    std::filesystem::path temporary;
    FileHandle file(CreateTemporary(path, temporary));
    if (file.Get() < 0) throw FileError("cannot create a file beside", path, errno);
    const char* failed = nullptr;
    // The order matters: data is flushed before the rename, so that after a power cut the target's
    // name does not lead to content that never reached the disk. The chain stops at the first
    // failure, which leaves that step's errno in place.
    if (!WriteAll(file.Get(), data)) {
        failed = "cannot write";
    } else if (::fsync(file.Get()) != 0) {
        failed = "cannot flush to disk";
    } else if (file.Close() != 0) {
        failed = "cannot finish writing";
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        failed = "cannot replace";
    }
    if (failed != nullptr) {
        // Saved first, because unlink may overwrite errno.
        int error = errno;
        ::unlink(temporary.c_str());
        throw FileError(failed, path, error);
    }
    SyncFolder(FolderOf(path));
}

// The first byte tells the length, and each further byte carries 6 bits. U+20AC takes the
// three-byte branch and gives E2 82 AC. Surrogates are not checked here; Utf16ToUtf8 replaces
// unpaired ones before calling.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// Broken sequences (an odd last byte, unpaired surrogates) become U+FFFD instead of failing,
// so one bad character does not cost the player a whole file.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    // Reads bytes i and i + 1, so the caller must have checked that both exist.
    auto unitAt = [&](std::size_t i) -> char32_t {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::string out;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        // A pair needs four bytes, hence i + 3; a high surrogate at the very end counts as
        // unpaired.
        if (IsHighSurrogate(unit) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
            // Skips the low half; the loop's own step skips the high one.
            i += 2;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // Uses up this unit only, so whatever follows a lone surrogate is still decoded on its
            // own.
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    // The loop leaves i on the last byte when the length is odd.
    if (i < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

}  // namespace

std::string DecodeText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    // Without a mark the bytes pass through unchanged and are not checked for valid UTF-8.
    return std::string(bytes);
}

std::string ReadText(const std::string& location) {
    return DecodeText(ReadWhole(location));
}

std::string ReadLocalText(const std::filesystem::path& path, std::uintmax_t limit) {
    return DecodeText(ReadBounded(path, limit));
}

// The limit counts the bytes as stored or sent, before decoding. UTF-16 can grow by half: 98 bytes
// after the mark are 49 units, which may become 147 bytes of UTF-8.
std::string ReadTextBounded(const std::string& location, std::uintmax_t limit) {
    if (IsUrl(location)) return DecodeText(HttpGet(location, kFetchTimeout, limit));
    return ReadLocalText(location, limit);
}

std::filesystem::path WriteTarget(const std::filesystem::path& path) {
    // As many links as the system itself follows before it gives up.
    constexpr int kMaxLinks = 40;
    std::filesystem::path target = path;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        // symlink_status looks at the link itself. A path that does not exist is no link either,
        // so a new file, or the absent end of a dangling link, is returned as the place to write.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)))
            return target;
        // 40 links are followed; if the path reached is still a link, as in a loop, the write
        // fails.
        if (hops == kMaxLinks) throw FileError("cannot write", path, ELOOP);
        std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) throw FileError("cannot write", path, error.value());
        // A relative link counts from the folder it is in, not from the working directory:
        // "a/save" pointing to "../b/save" gives "a/../b/save".
        target = next.is_absolute() ? next : FolderOf(target) / next;
    }
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
    WriteWhole(path, text);
}

// The bytes come back as they are, with any byte order mark still in place.
std::vector<std::uint8_t> ReadBinary(const std::string& location) {
    std::string bytes = ReadWhole(location);
    return {bytes.begin(), bytes.end()};
}

void WriteBinary(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    WriteWhole(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace engine
