/*
 * Tests the check that a level name must pass before it is used as a file name. The check returns
 * nothing for an allowed name and otherwise a sentence with the reason. Names may be relative
 * paths with slashes and letters of any script, but must not leave the level folder, break the
 * encoding or look different from what they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/level_name.h"

namespace {

struct NameCase {
    std::string name;
    bool allowed;
};

class LevelName : public testing::TestWithParam<NameCase> {};

}  // namespace

TEST_P(LevelName, OnlyPlainRelativeNamesMayBecomeFiles) {
    std::optional<std::string> problem = CheckLevelName(GetParam().name);
    // The reason is printed on failure, so a name refused by the wrong rule is easy to spot.
    EXPECT_EQ(!problem.has_value(), GetParam().allowed) << (problem ? *problem : "allowed");
}

// Dots are judged by whole segments: "a..b" and ".hidden" pass, "a/.." does not. Some literals are
// split in two because a hex escape takes in every hex digit after it: "\x8bb" would be one
// escape, not a byte and the letter b. The NUL case passes its length of 3, or the string would
// end after the first letter. The length limit counts bytes, not characters, and the limit itself
// is still allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelName,
    testing::Values(NameCase{"", true},  // the editor's unnamed level, saved as ".sav"
                    NameCase{"level", true}, NameCase{"My level (2)", true},
                    NameCase{"chapter1/level3", true}, NameCase{"a/b/c", true},
                    NameCase{"v1.2", true}, NameCase{"a..b", true}, NameCase{".hidden", true},
                    NameCase{"it's done!", true}, NameCase{"Žluťoučký kůň", true},
                    NameCase{"Straße", true}, NameCase{"日本", true}, NameCase{"..", false},
                    NameCase{".", false}, NameCase{"../level", false},
                    NameCase{"chapter/../../etc/passwd", false}, NameCase{"a/./b", false},
                    NameCase{"a/..", false}, NameCase{"/etc/passwd", false}, NameCase{"/", false},
                    NameCase{"a//b", false}, NameCase{"a/", false}, NameCase{"a\\b", false},
                    NameCase{"..\\level", false}, NameCase{"C:level", false},
                    NameCase{"http://example.com/x", false},
                    NameCase{std::string("a\0b", 3), false}, NameCase{"a\nb", false},
                    NameCase{"a\tb", false}, NameCase{"a\x7f", false}, NameCase{"a\xff", false},
                    NameCase{"\xc0\xaf", false},       // overlong '/'
                    NameCase{"a\xe2\x80\xa8", false},  // line separator
                    NameCase{"\xc2\x85", false},       // C1 control
                    NameCase{"\xed\xa0\x80", false},   // UTF-16 surrogate
                    NameCase{"\xe6\x97", false},       // cut off sequence
                    // Invisible and direction-changing characters would show another name.
                    NameCase{"evil\xe2\x80\xaetxt", false},  // right-to-left override
                    NameCase{"a\xe2\x80\x8b"
                             "b",
                             false},  // zero width space
                    NameCase{"\xd8\x80"
                             "1",
                             false},  // Arabic number sign
                    NameCase{"a\xe2\x81\xa6"
                             "b",
                             false},  // left-to-right isolate
                    NameCase{"\xef\xbb\xbf"
                             "a",
                             false},  // byte order mark
                    NameCase{"a\xc2\xad"
                             "b",
                             false},                      // soft hyphen
                    NameCase{"\xf3\xa0\x80\x81", false},  // language tag
                    NameCase{"\xd8\xa7\xd9\x84", true},   // Arabic letters stay
                    NameCase{"a*b", false}, NameCase{"a?b", false}, NameCase{"a\"b", false},
                    NameCase{"a<b>", false}, NameCase{"a|b", false}, NameCase{"~/x", false},
                    NameCase{std::string(kMaxLevelNameBytes, 'a'), true},
                    NameCase{std::string(kMaxLevelNameBytes + 1, 'a'), false}));

TEST(LevelName, ProblemsSayWhatIsWrong) {
    // Comparing the optional with a text also fails when the name is allowed, so no separate check
    // for a value is needed.
    EXPECT_EQ(CheckLevelName("/x"), "the name is an absolute path");
    EXPECT_EQ(CheckLevelName("a/../b"), "the name has a \".\" or \"..\" segment");
    EXPECT_EQ(CheckLevelName("a\\b"), "the name holds a backslash");
    // A colon is refused anywhere in the name, which covers drive prefixes such as "C:level" as
    // well.
    EXPECT_EQ(CheckLevelName("a:b"), "the name holds the character ':'");
}
