/*
 * Decides whether a name may become a path, answering with the first problem found or with
 * nothing. One pass checks the characters, then a second splits the name at its slashes and checks
 * the segments. The second pass relies on empty names having been answered earlier.
 */
#include "board/level_name.h"

#include <cstdint>

namespace {

// Comparing ranges keeps the answer independent of the C locale, unlike isalnum. The slash is not
// accepted here; CheckCharacters admits it separately.
bool IsSafeAscii(unsigned char ch) {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
        return true;
    return std::string_view(" -_.,()'!+").find(static_cast<char>(ch)) != std::string_view::npos;
}

// Format characters (Unicode category Cf): invisible, and some turn the text's direction, so a
// shown name would not be the real one.
bool IsFormatCharacter(std::uint32_t codePoint) {
    struct Range {
        std::uint32_t first, last;
    };
    static constexpr Range kFormat[] = {{0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},
                                        {0x06dd, 0x06dd},   {0x070f, 0x070f},   {0x0890, 0x0891},
                                        {0x08e2, 0x08e2},   {0x180e, 0x180e},   {0x200b, 0x200f},
                                        {0x202a, 0x202e},   {0x2060, 0x2064},   {0x2066, 0x206f},
                                        {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd},
                                        {0x110cd, 0x110cd}, {0x13430, 0x1343f}, {0x1bca0, 0x1bca3},
                                        {0x1d173, 0x1d17a}, {0xe0001, 0xe0001}, {0xe0020, 0xe007f}};
    for (const Range& range : kFormat)
        if (codePoint >= range.first && codePoint <= range.last) return true;
    return false;
}

// Length of the well-formed UTF-8 sequence at the start of `text` that encodes a printable
// code point above ASCII, or 0. C1 controls, format characters and the line and paragraph
// separators are refused.
std::size_t PrintableUtf8Length(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // A lead of 0x80 to 0xbf is a continuation byte and gets length 0. Leads above 0xf4 could only
    // encode values past U+10FFFF.
    std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || text.size() < length) return 0;
    // The shift leaves the payload bits of the lead: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4.
    // Example: 0xc3 0xa9 gives 3, then (3 << 6) | 0x29 = 0xe9.
    std::uint32_t codePoint = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3f);
    }
    // Smallest code point allowed for a length, which refuses overlong forms: 0xc0 0xaf would
    // otherwise decode to 0x2f, a slash.
    constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    bool wellFormed = codePoint >= kMinimum[length] && codePoint <= 0x10ffff &&
                      (codePoint < 0xd800 || codePoint > 0xdfff);
    bool printable = codePoint >= 0xa0 && codePoint != 0x2028 && codePoint != 0x2029 &&
                     !IsFormatCharacter(codePoint);
    return wellFormed && printable ? length : 0;
}

std::optional<std::string> CheckCharacters(std::string_view name) {
    for (std::size_t i = 0; i < name.size();) {
        const auto ch = static_cast<unsigned char>(name[i]);
        if (ch == '/' || IsSafeAscii(ch)) {
            ++i;
            continue;
        }
        if (ch >= 0x80) {
            std::size_t length = PrintableUtf8Length(name.substr(i));
            if (length == 0) return "the name holds broken UTF-8 or an invisible character";
            // Skips the whole sequence, so its continuation bytes are not mistaken for leads.
            i += length;
            continue;
        }
        // Tested before the last message below, which echoes the character and so only ever shows
        // printable ASCII.
        if (ch < 0x20 || ch == 0x7f) return "the name holds a control character";
        if (ch == '\\') return "the name holds a backslash";
        return std::string("the name holds the character '") + static_cast<char>(ch) + "'";
    }
    return std::nullopt;
}

std::optional<std::string> CheckSegments(std::string_view name) {
    // front() needs a name that is not empty.
    if (name.front() == '/') return "the name is an absolute path";
    std::size_t start = 0;
    while (true) {
        std::size_t end = name.find('/', start);
        // For the last segment end is npos, and substr cuts the oversized count to what is left.
        // After a trailing slash, as in "a/", start equals the size, which substr accepts; the
        // segment is empty and the name is refused.
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty()) return "the name has an empty folder segment";
        if (segment == "." || segment == "..") return "the name has a \".\" or \"..\" segment";
        if (end == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
}

}  // namespace

std::optional<std::string> CheckLevelName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Counts bytes, not characters, and bounds the work of the passes below.
    if (name.size() > kMaxLevelNameBytes)
        return "the name is longer than " + std::to_string(kMaxLevelNameBytes) + " bytes";
    if (auto problem = CheckCharacters(name)) return problem;
    return CheckSegments(name);
}
