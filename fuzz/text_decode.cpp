// Arbitrary bytes into the text decoding of every file the game reads: it never fails, UTF-16
// comes out as well-formed UTF-8 that encodes back to the same units, other bytes pass through,
// and text that was decoded once reads back unchanged after it is written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_file.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// The code points of well-formed UTF-8, or nothing.
std::optional<std::vector<char32_t>> Utf8CodePoints(std::string_view text) {
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || i + length > text.size())
            return std::nullopt;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = code << 6 | (next & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
            return std::nullopt;
        codes.push_back(code);
        i += length;
    }
    return codes;
}

std::vector<char16_t> Utf16Units(const std::vector<char32_t>& codes) {
    std::vector<char16_t> units;
    for (char32_t code : codes) {
        if (code < 0x10000) {
            units.push_back(static_cast<char16_t>(code));
        } else {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

// The units of the bytes when they are well-formed UTF-16 (even length, surrogates paired).
std::optional<std::vector<char16_t>> WellFormedUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::vector<char16_t> units;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(
            static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        bool high = units[i] >= 0xD800 && units[i] < 0xDC00;
        bool low = units[i] >= 0xDC00 && units[i] < 0xE000;
        if (low) return std::nullopt;
        if (!high) continue;
        if (i + 1 == units.size() || units[i + 1] < 0xDC00 || units[i + 1] >= 0xE000)
            return std::nullopt;
        ++i;
    }
    return units;
}

void CheckUtf16(std::string_view bytes, bool bigEndian, const std::string& text) {
    auto codes = Utf8CodePoints(text);
    if (!codes) std::abort();
    auto units = WellFormedUtf16(bytes.substr(2), bigEndian);
    if (units && Utf16Units(*codes) != *units) std::abort();
}

bool StartsWithMark(std::string_view text) {
    return text.starts_with(kUtf8Mark) || text.starts_with(kUtf16LittleMark) ||
           text.starts_with(kUtf16BigMark);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text = engine::DecodeText(bytes);
    if (bytes.starts_with(kUtf8Mark)) {
        if (text != bytes.substr(kUtf8Mark.size())) std::abort();
    } else if (bytes.starts_with(kUtf16LittleMark)) {
        CheckUtf16(bytes, false, text);
    } else if (bytes.starts_with(kUtf16BigMark)) {
        CheckUtf16(bytes, true, text);
    } else if (text != bytes) {
        std::abort();
    }
    // Written text has no mark; one at the start of the content itself would be taken for it.
    if (!StartsWithMark(text) && engine::DecodeText(text) != text) std::abort();
    return 0;
}
