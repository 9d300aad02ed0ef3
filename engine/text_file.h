#pragma once
// Whole-file reads and writes. Reads also take "://" locations, which are fetched over HTTP.
// Writes go through a temporary file and a rename, so a crash or a full disk leaves either the
// old or the new content, never a mix. Failures throw std::filesystem::filesystem_error with the
// path and the system's reason (std::runtime_error for fetches).
//
// Writes go to regular files only: a target that exists and is something else (a folder, a
// FIFO, a device) is refused. A symbolic link is followed, and the file it points to is
// replaced; the link itself stays. A temporary left behind by a writer that was killed is
// removed at the next write of the same target.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The text as UTF-8: a UTF-8 byte order mark is dropped, UTF-16 (little or big endian, told by
// its byte order mark) is converted; anything else is taken as UTF-8.
std::string ReadText(const std::string& location);
// Writes UTF-8 without a byte order mark.
void WriteText(const std::filesystem::path& path, std::string_view text);

std::vector<std::uint8_t> ReadBinary(const std::string& location);
void WriteBinary(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The byte order mark handling of ReadText, for text that arrives by other ways.
std::string DecodeText(std::string_view bytes);

// Why a bounded read failed; what() is the reason alone, for "FILE: cannot read: <reason>".
class ReadError : public std::runtime_error {
public:
    ReadError(std::string reason, bool missing)
        : std::runtime_error(std::move(reason)), m_missing(missing) {}
    bool missing() const { return m_missing; }

private:
    bool m_missing;
};

// The text (as ReadText) of a file on this machine, never a web location, read only when it is
// a regular file (links followed) of at most `limit` bytes: a FIFO, a device or a file that
// grows past the limit while read gives ReadError instead of a hang or a full memory.
std::string ReadLocalText(const std::filesystem::path& path, std::uintmax_t limit);
// A "://" location fetched with the same limit, anything else as ReadLocalText. Throws
// ReadError for local files and std::runtime_error for fetches.
std::string ReadTextBounded(const std::string& location, std::uintmax_t limit);

// Where a write of `path` lands: the file at the end of its chain of symbolic links.
std::filesystem::path WriteTarget(const std::filesystem::path& path);

}  // namespace engine
