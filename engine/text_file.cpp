#include "engine/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::string ReadFile(const std::filesystem::path& path) {
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) throw FileError("cannot open for reading", path, errno);
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0) return content;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw FileError("cannot read", path, errno);
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string ReadWhole(const std::string& location) {
    return IsUrl(location) ? HttpGet(location) : ReadFile(location);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t count = ::write(fd, data.data(), data.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// A fresh name beside the target; O_EXCL below makes sure no other writer owns it.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return FolderOf(path) / ("." + path.filename().string() + ".tmp" + std::to_string(getpid()) +
                             "-" + std::to_string(counter++));
}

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

void WriteWhole(const std::filesystem::path& path, std::string_view data) {
    std::filesystem::path temporary;
    FileHandle file(CreateTemporary(path, temporary));
    if (file.Get() < 0) throw FileError("cannot create a file beside", path, errno);
    const char* failed = nullptr;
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
        int error = errno;
        ::unlink(temporary.c_str());
        throw FileError(failed, path, error);
    }
    SyncFolder(FolderOf(path));
}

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
    auto unitAt = [&](std::size_t i) -> char32_t {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::string out;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2))) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
            i += 2;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

}  // namespace

std::string DecodeText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    return std::string(bytes);
}

std::string ReadText(const std::string& location) {
    return DecodeText(ReadWhole(location));
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
    WriteWhole(path, text);
}

std::vector<std::uint8_t> ReadBinary(const std::string& location) {
    std::string bytes = ReadWhole(location);
    return {bytes.begin(), bytes.end()};
}

void WriteBinary(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    WriteWhole(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace engine
