/*
 * Pins down how level text becomes a PuzzleLevel and how a level is written back. Reading is
 * lenient about absent, null and unknown members and strict about types, ranges, nesting and size,
 * where it throws LevelDocumentError with a message that names the member at fault. Repeated cells
 * lie in between: the reader drops them, keeps the first and reports this through an optional list
 * of notes. Writing uses a fixed member order, so many tests compare whole texts instead of single
 * fields.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "board/level_document.h"
#include "tests/testkit/example_level.h"

namespace {

using testkit::kOnePathLevel;

// The text of a default-constructed level: a 13 x 13 grid, mm 2, empty lists, and null for the two
// optional strings. A change to a default or to the member order shows up here.
const std::string kNewDocument =
    R"({"g":0,"f":0,"c":0,"d":{"x":13,"y":13},"r":[],"rt":[],"rn":[],"mm":2,"mt":[],"rs":[],)"
    R"("l":[],"h":[],"s":[],"u":[],"p":[],"m":[],"t":[],"a":null,"n":null})";

// Turns the outcome of a parse into text to search. An accepted document gives a marker that holds
// none of the expected fragments, so it fails the caller's check; an exception of another type is
// not caught and fails the test by itself.
std::string ErrorOf(const std::string& text) {
    try {
        ParseLevelDocument(text);
    } catch (const LevelDocumentError& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace

TEST(LevelDocument, OnePathLevelRoundTripsByteForByte) {
    PuzzleLevel level = ParseLevelDocument(kOnePathLevel);
    EXPECT_EQ(level.d, GridDimensions(19, 15));
    ASSERT_EQ(level.s.size(), 1u);
    EXPECT_EQ(level.s[0].s, std::vector<int>{40});
    EXPECT_EQ(level.n, "level");
    EXPECT_FALSE(level.a.has_value());
    // Comparing the bytes also covers the members that have no check of their own above.
    EXPECT_EQ(WriteLevelDocument(level), kOnePathLevel);
}

TEST(LevelDocument, NewDocumentWritesEveryMemberInOrder) {
    EXPECT_EQ(WriteLevelDocument(PuzzleLevel{}), kNewDocument);
}

TEST(LevelDocument, AbsentAndNullMembersKeepNewDocumentValues) {
    EXPECT_EQ(ParseLevelDocument("{}"), PuzzleLevel{});
    EXPECT_EQ(ParseLevelDocument(R"({"d":null,"r":null,"mm":null,"a":null})"), PuzzleLevel{});

    // Defaults also apply inside nested objects: d gives only x, so y stays 13, and the entry of s
    // gives only its cells, so the rest keeps its initial values.
    PuzzleLevel level = ParseLevelDocument(R"({"r":[1,2],"d":{"x":19},"s":[{"s":[5]}]})");
    EXPECT_EQ(level.d, GridDimensions(19, 13));
    EXPECT_EQ(level.mm, 2);
    ASSERT_EQ(level.s.size(), 1u);
    EXPECT_EQ(level.s[0], (StartBlockData{{5}, {}, 0, {}}));
}

TEST(LevelDocument, UnknownKeysAreIgnored) {
    PuzzleLevel level = ParseLevelDocument(R"({"zz":[[{"q":1}]],"g":2,"s":[{"x":true,"c":3}]})");
    EXPECT_EQ(level.g, GoalType::OrderedGoal);
    EXPECT_EQ(level.s.at(0).c, 3);
}

// Enum numbers pass through unchecked, so 7 and -3 must come back as the same numbers and not be
// mapped to a known member. The text also sits on several limits: 256 and 1 for the grid sides, 0
// for mm, and both ends of a 32-bit int. An empty n stays an empty string and does not turn into
// null.
TEST(LevelDocument, ValuesWithoutEnumMemberAndIntegerExtremesSurviveARoundTrip) {
    const std::string text = R"({"g":7,"f":-3,"c":2,"d":{"x":256,"y":1},"r":[-2147483648,)"
                             R"(2147483647],"rt":[],"rn":[],"mm":0,"mt":[{"t":5,"m":9}],)"
                             R"("rs":[-1,0],"l":[{"m":1,"s":[],"c":4}],"h":[],"s":[],"u":[],)"
                             R"("p":[],"m":[3,4],"t":[12],"a":"Žofie ✓","n":""})";
    PuzzleLevel level = ParseLevelDocument(text);
    EXPECT_EQ(static_cast<int>(level.g), 7);
    EXPECT_EQ(level.r, (std::vector<int>{INT_MIN, INT_MAX}));
    EXPECT_EQ(WriteLevelDocument(level), text);
}

TEST(LevelDocument, ReadsAByteOrderMarkAndWhitespace) {
    PuzzleLevel level = ParseLevelDocument("\xEF\xBB\xBF {\n \"mm\" : 3 }\n");
    EXPECT_EQ(level.mm, 3);
}

TEST(LevelDocument, BrokenUtf8InANameIsReplacedWhenWriting) {
    PuzzleLevel level;
    level.n = "bad\xff";
    std::string text = WriteLevelDocument(level);
    // The byte 0xFF cannot occur in UTF-8 and the reader refuses it, so a writer that copied it
    // would produce a document that cannot be read back. It becomes U+FFFD, which is EF BF BD in
    // UTF-8.
    EXPECT_EQ(ParseLevelDocument(text).n, "bad\xEF\xBF\xBD");
}

struct BadDocument {
    std::string text;
    std::string message;
};

class LevelDocumentRefuses : public testing::TestWithParam<BadDocument> {};

TEST_P(LevelDocumentRefuses, WithAClearOneLineMessage) {
    // The expected text is only a fragment, so the wording around it may change without touching
    // the cases.
    std::string message = ErrorOf(GetParam().text);
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // Messages quote parts of the input or of the parser's own error, so the length must stay
    // bounded even for inputs of a thousand or a million characters.
    EXPECT_LE(message.size(), 310u);
}

// The NUL case passes its length of 7, as a plain literal would end at the NUL. Whole numbers in
// exponent form count as floating point, so 1e9 is refused as an integer, and 18446744073709551615
// fits 64 unsigned bits but not an int. Paths such as l[0].s[1] give the index at each level.
// Nesting is limited even below an unknown key, and the million open brackets must report depth,
// not a syntax error, so the depth has to be checked before the text is parsed to its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDocumentRefuses,
    testing::Values(
        BadDocument{"", "parse error"}, BadDocument{"{\"g\":0", "parse error"},
        BadDocument{"{\"n\":\"a\nb\"}", "parse error"}, BadDocument{"{} {}", "parse error"},
        BadDocument{"{\"n\":\"\xff\"}", "parse error"},
        BadDocument{std::string("{}\0junk", 7), "a NUL byte at byte 2"},
        BadDocument{"[]", "the document must be a JSON object, found array"},
        BadDocument{"17", "the document must be a JSON object, found number 17"},
        BadDocument{R"({"g":"0"})", R"("g": expected an integer, found string)"},
        BadDocument{R"({"g":1.5})", R"("g": expected an integer, found number 1.5)"},
        BadDocument{R"({"g":true})", R"("g": expected an integer, found boolean)"},
        BadDocument{R"({"r":[1,"x"]})", R"("r[1]": expected an integer, found string)"},
        BadDocument{R"({"r":{}})", R"("r": expected a list, found object)"},
        BadDocument{R"({"r":[2147483648]})", R"("r[0]": expected an integer from -2147483648)"},
        BadDocument{R"({"r":[-2147483649]})", R"("r[0]": expected an integer from)"},
        BadDocument{R"({"r":[18446744073709551615]})", R"("r[0]": expected an integer from)"},
        BadDocument{R"({"r":[1e9]})", R"("r[0]": expected an integer, found number 1000000000.0)"},
        BadDocument{R"({"d":[19,15]})", R"("d": expected an object, found array)"},
        BadDocument{R"({"d":{"x":0,"y":5}})",
                    R"("d.x": expected an integer from 1 to 256, found number 0)"},
        BadDocument{R"({"d":{"x":19,"y":-15}})", R"("d.y": expected an integer from 1 to 256)"},
        BadDocument{R"({"d":{"x":1000000000,"y":1000000000}})", R"("d.x": expected an integer)"},
        BadDocument{R"({"mm":-1})", R"("mm": expected an integer from 0 to 256, found number -1)"},
        BadDocument{R"({"mt":[{"t":"a"}]})", R"("mt[0].t": expected an integer)"},
        BadDocument{R"({"l":[{"m":1,"s":[1,null]}]})",
                    R"("l[0].s[1]": expected an integer, found null)"},
        BadDocument{R"({"l":[{"c":-2}]})", R"("l[0].c": expected an integer from 0)"},
        BadDocument{R"({"s":[1]})", R"("s[0]": expected an object, found number)"},
        BadDocument{R"({"s":[{"f":[1],"c":-1}]})", R"("s[0].c": expected an integer from 0)"},
        BadDocument{R"({"s":[{},{"r":[[]]}]})", R"("s[1].r[0]": expected an integer, found array)"},
        BadDocument{R"({"t":["X"]})", R"("t[0]": expected an integer, found string)"},
        BadDocument{R"({"a":5})", R"("a": expected a string, found number)"},
        BadDocument{R"({"n":["x"]})", R"("n": expected a string, found array)"},
        BadDocument{"{\"zz\":" + std::string(100, '[') + std::string(100, ']') + "}",
                    "the document nests deeper than 64 levels"},
        BadDocument{std::string(1000000, '['), "the document nests deeper than 64 levels"},
        BadDocument{"{\"n\":\"" + std::string(1000, 'x') + "\"", "parse error"}));

TEST(LevelDocument, RefusesListsLongerThanAnyGrid) {
    std::string ids = "0";
    // The list starts with one entry and the loop adds kMaxListLength more, which makes 65537, one
    // above the 256 * 256 = 65536 cells of the largest grid. All entries are equal, so the length
    // must be checked before repeats are dropped, or a single cell would remain and pass.
    for (std::size_t i = 0; i < kMaxListLength; ++i) ids += ",0";
    EXPECT_NE(ErrorOf(R"({"h":[)" + ids + "]}").find(R"("h": list of 65537 entries exceeds)"),
              std::string::npos);
}

TEST(LevelDocument, RefusesTextsLargerThanTheLimitBeforeParsing) {
    // The name alone fills the limit and the 8 characters around it exceed it. The JSON is well
    // formed, so only its size can cause the refusal.
    std::string text = "{\"n\":\"" + std::string(kMaxDocumentBytes, 'x') + "\"}";
    EXPECT_NE(ErrorOf(text).find("more than the limit"), std::string::npos);
}

namespace {

// Both member strings come without the outer braces, which the test adds.
struct RepeatCase {
    const char* members;   // the document's members with repeats
    const char* expected;  // the same members as read back
    const char* note;      // part of the one note the reader gives
};

class LevelDocumentRepeats : public ::testing::TestWithParam<RepeatCase> {};

// The members of `text` as the document writes them, for comparison.
std::string Written(const std::string& members) {
    // Passing the expected members through the reader and writer fills in the defaults, so a case
    // lists only the members it is about.
    return WriteLevelDocument(ParseLevelDocument("{" + members + "}"));
}

}  // namespace

TEST_P(LevelDocumentRepeats, KeepTheFirstOfEachCellAndSayWhatWent) {
    const RepeatCase& c = GetParam();
    std::vector<std::string> notes;
    PuzzleLevel level = ParseLevelDocument(std::string("{") + c.members + "}", &notes);
    EXPECT_EQ(WriteLevelDocument(level), Written(c.expected));
    // One note sums up a list however many entries went, and rs or t, which shrink along with r or
    // m, must not add a second.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
}

// In the first case indexes 2 and 4 of r repeat 40, so 52 and 54 leave rs. p and m are flat lists
// of pairs: 1,2,1,3,1,2 means (1,2), (1,3), (1,2), and only the last pair goes. In m the second
// (1,2) takes t[1] along, while the lone 5 at the end stays with t[2]. Entries of mt and l count
// as repeats by t and by m alone, so a second entry goes even when its other fields differ.
INSTANTIATE_TEST_SUITE_P(
    EveryList, LevelDocumentRepeats,
    ::testing::Values(
        // A road cell repeated takes its start cell along, so rs stays aligned.
        RepeatCase{R"("r":[40,41,40,42,40],"rs":[50,51,52,53,54])",
                   R"("r":[40,41,42],"rs":[50,51,53])",
                   "\"r\": dropped 2 repeats (the first at index 2)"},
        RepeatCase{R"("rt":[7,7])", R"("rt":[7])", "\"rt\": dropped 1 repeat"},
        RepeatCase{R"("rn":[7,8,8])", R"("rn":[7,8])", "\"rn\""},
        RepeatCase{R"("h":[3,3,3])", R"("h":[3])", "\"h\": dropped 2"},
        RepeatCase{R"("u":[1,2,1])", R"("u":[1,2])", "\"u\""},
        RepeatCase{R"("s":[{"s":[4,4],"f":[6],"c":0,"r":[]}])",
                   R"("s":[{"s":[4],"f":[6],"c":0,"r":[]}])", "\"s[0].s\""},
        RepeatCase{R"("s":[{"s":[4],"f":[6,9,6],"c":0,"r":[]}])",
                   R"("s":[{"s":[4],"f":[6,9],"c":0,"r":[]}])", "\"s[0].f\""},
        RepeatCase{R"("s":[{"s":[4],"f":[6],"c":0,"r":[5,5]}])",
                   R"("s":[{"s":[4],"f":[6],"c":0,"r":[5]}])", "\"s[0].r\""},
        // A master may hold several slaves; only the same pair twice is a repeat.
        RepeatCase{R"("p":[1,2,1,3,1,2])", R"("p":[1,2,1,3])", "\"p\": dropped 1 repeat"},
        RepeatCase{R"("m":[1,2,1,2,5],"t":[1,2,3])", R"("m":[1,2,5],"t":[1,3])", "\"m\""},
        RepeatCase{R"("mt":[{"t":5,"m":1},{"t":5,"m":2}])", R"("mt":[{"t":5,"m":1}])", "\"mt\""},
        RepeatCase{R"("l":[{"m":1,"s":[2],"c":0},{"m":1,"s":[3],"c":1}])",
                   R"("l":[{"m":1,"s":[2],"c":0}])", "\"l\""},
        RepeatCase{R"("l":[{"m":1,"s":[2,2,3],"c":0}])", R"("l":[{"m":1,"s":[2,3],"c":0}])",
                   "\"l[0].s\""}));

TEST(LevelDocument, ManyRepeatsLeaveOneCellAndOneNote) {
    std::string cells = "40";
    // 65536 entries is the longest list the reader accepts, so this is the largest number of
    // repeats one list can hold.
    for (int i = 1; i < 65536; ++i) cells += ",40";
    std::vector<std::string> notes;
    PuzzleLevel level =
        ParseLevelDocument(R"({"r":[)" + cells + R"(],"rs":[)" + cells + "]}", &notes);
    EXPECT_EQ(level.r, std::vector<int>{40});
    EXPECT_EQ(level.rs, std::vector<int>{40});
    EXPECT_EQ(notes,
              std::vector<std::string>{"\"r\": dropped 65535 repeats (the first at index 1)"});
}

// In rs, -1 marks a removed tile and may occur many times. Entries there go only with their cell
// in r, never for being equal to each other.
TEST(LevelDocument, RepeatedDeletedMarksInRsAreNoRepeats) {
    std::vector<std::string> notes;
    PuzzleLevel level = ParseLevelDocument(R"({"r":[1,2,3],"rs":[-1,-1,3]})", &notes);
    EXPECT_EQ(level.rs, (std::vector<int>{-1, -1, 3}));
    EXPECT_TRUE(notes.empty());
}
