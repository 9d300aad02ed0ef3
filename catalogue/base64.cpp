/*
 * Converts bytes to Base64 text and back. Encoding packs three bytes into a 24-bit group and cuts
 * it into four 6-bit digits. Decoding strips whitespace, sets the padding apart, then feeds the
 * digits into a bit accumulator that releases a byte whenever eight bits are ready. Both
 * directions rest on one alphabet string, from which the reverse table is built.
 */
#include "catalogue/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}
constexpr std::array<int, 256> kDecodeTable = MakeDecodeTable();

bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

std::string WithoutSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
        if (!IsSpace(ch)) out += ch;
    return out;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // A group of count bytes fills count + 1 digits and the rest is padding, so a single byte
        // gives two digits and two '='.
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3f] : '=';
    }
    return out;
}

std::string DecodeBase64(std::string_view text) {
    std::string compact = WithoutSpaces(text);
    if (compact.size() % 4 != 0)
        throw Base64Error("Base64 text has " + std::to_string(compact.size()) +
                          " characters, not a multiple of 4");
    std::size_t padding = 0;
    // At most two '=' count as padding. A third stays among the digits and is refused by the
    // table: "A===" fails at position 1.
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    std::size_t digits = compact.size() - padding;

    std::string out;
    out.reserve(compact.size() / 4 * 3);
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        int value = kDecodeTable[static_cast<unsigned char>(compact[i])];
        if (value == kNotInAlphabet)
            throw Base64Error("Base64 text has an invalid character at position " +
                              std::to_string(i));
        // At most 12 bits are pending here, so older ones may run off the top of group without
        // harm.
        group = group << 6 | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((group >> bits) & 0xff);
        }
    }
    return out;
}
