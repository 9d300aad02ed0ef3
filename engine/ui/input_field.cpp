#include "engine/ui/input_field.h"

namespace engine {

namespace {

// Bytes of the UTF-8 character at `at`, or 0 where the bytes are no valid character.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    if (lead < 0xC2 || lead > 0xF4) return 0;  // a stray continuation or an overlong lead
    std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    return length;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

std::string InputField::Accepted(std::string_view text) const {
    std::string out;
    int characters = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = CharacterLength(text, at);
        if (length == 0) {  // broken bytes are dropped, not stored
            ++at;
            continue;
        }
        auto first = static_cast<unsigned char>(text[at]);
        bool keep = length > 1 || !IsControl(first) || (multiLine && first == '\n');
        if (keep) {
            if (characterLimit > 0 && characters == characterLimit) break;
            out.append(text.substr(at, length));
            ++characters;
        }
        at += length;
    }
    return out;
}

void InputField::SetText(std::string_view text) {
    std::string accepted = Accepted(text);
    if (accepted == m_text) return;
    m_text = std::move(accepted);
    onValueChanged.Raise(m_text);
}

}  // namespace engine
