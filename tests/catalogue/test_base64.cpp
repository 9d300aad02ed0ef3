/*
 * Checks EncodeBase64 and DecodeBase64 against known pairs and against each other over all 256
 * byte values, then DecodeBase64 alone on text with line breaks and on malformed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/base64.h"

TEST(Base64, EncodesWithTheStandardAlphabetAndPadding) {
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {std::string("\xfb\xff\x00", 3), "+/8A"},
        {"{\"full\":{}}", "eyJmdWxsIjp7fX0="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeBase64(c.bytes), c.text);
        EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, RoundTripsEveryByte) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
}

TEST(Base64, SkipsWhitespace) {
    EXPECT_EQ(DecodeBase64("Zm9v\r\nYg==\n"), "foob");
}

// The cases cover incomplete groups of four, the URL variant's - and _, misplaced padding, bytes
// above 127, and data that continues after the padding.
TEST(Base64, RefusesBadText) {
    for (const char* text : {"Zm9", "Zm9vY", "Zm-v", "Zm_v", "Zg=a",
                             "Z===", "====", "=Zg=", "Zm9v\x80\x80\x80\x80", "Zg==Zg=="})
        EXPECT_THROW(DecodeBase64(text), Base64Error) << text;
}
