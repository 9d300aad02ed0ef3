#pragma once
// Whole-file reads and writes. Reads also take "://" locations, which are fetched over HTTP.
// Writes go through a temporary file and a rename, so a crash or a full disk leaves either the
// old or the new content, never a mix. Failures throw std::filesystem::filesystem_error with the
// path and the system's reason (std::runtime_error for fetches).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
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

}  // namespace engine
