#pragma once
// Base64 with the standard alphabet and '=' padding, as the progress file uses when it is kept
// encoded.

#include <stdexcept>
#include <string>
#include <string_view>

class Base64Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string EncodeBase64(std::string_view bytes);
// Whitespace between the characters is skipped, as hand-edited files end with a line break.
// Throws Base64Error for anything else outside the alphabet, a wrong length or misplaced
// padding.
std::string DecodeBase64(std::string_view text);
