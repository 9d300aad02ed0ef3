/*
 * Feeds small level documents through ParseLevelDocument and SummarizeLevel and compares the
 * resulting JSON. The first test describes a complete level and expects no warnings, the second
 * breaks the pairing rules, and the third looks at path colours. Both sides are ordered_json,
 * which compares object members in sequence, so an expected object must list its keys in the order
 * the summary writes them.
 */
#include <gtest/gtest.h>

#include "board/level_document.h"
#include "board/level_summary.h"

using Json = nlohmann::ordered_json;

TEST(LevelSummary, NamesRulesAndCountsCells) {
    // The repeated road cell 42 is read once, and its start cell in rs goes with it.
    PuzzleLevel level = ParseLevelDocument(
        R"({"g":1,"c":2,"d":{"x":19,"y":15},"r":[40,41,42,42],"rt":[41],"rn":[42],"h":[60],)"
        R"("rs":[40,-1,50,42],"mm":3,"mt":[{"t":40,"m":3}],"l":[{"m":40,"s":[42],"c":1}],)"
        R"("s":[{"s":[40,44],"f":[42],"c":2,"r":[41]}],"u":[43,43],"p":[40,42],"m":[41,42],)"
        R"("t":[4],"a":"Ann","n":"level"})");
    Json summary = SummarizeLevel(level);
    EXPECT_EQ(summary["name"], "level");
    EXPECT_EQ(summary["author"], "Ann");
    EXPECT_EQ(summary["grid"], Json::parse(R"({"x":19,"y":15})"));
    EXPECT_EQ(summary["goalType"], "RequiredGoal");
    EXPECT_EQ(summary["colorType"], "NoColor");
    // r has four entries but holds 42 twice, so road is 3; the two 43s in u likewise count as one
    // universal cell.
    EXPECT_EQ(summary["cells"],
              Json::parse(R"({"road":3,"tight":1,"grass":1,"prop":1,"universal":1})"));
    // The first cell of s is the start and 44 becomes an alternative. With one cell in f,
    // alternativeFinishes is an empty array rather than a missing key.
    EXPECT_EQ(summary["paths"], Json::parse(R"([{"color":2,"colorName":"Blue","rgba":[0,0,1,1],)"
                                            R"("start":40,"alternativeStarts":[44],)"
                                            R"("finish":42,"alternativeFinishes":[],)"
                                            R"("checkpoints":[41]}])"));
    EXPECT_EQ(summary["rules"], Json::parse(R"({"prerequisites":[{"master":40,"slave":42}],)"
                                            R"("mirrors":[{"master":41,"slave":42,"kind":"F"}]})"));
    // tileStarts pairs r with rs: 40 starts at home, 41 has -1 and counts as removed, and 42
    // starts on 50 and counts as moved.
    EXPECT_EQ(summary["shuffle"],
              Json::parse(R"({"maxMove":3,"moveTypes":[{"tile":40,"movement":"XZ"}],)"
                          R"("tileStarts":{"entries":3,"moved":1,"removed":1},)"
                          R"("locks":[{"master":40,"locked":[42],"color":1}]})"));
    EXPECT_TRUE(summary["warnings"].empty()) << summary["warnings"].dump();
}

TEST(LevelSummary, WarnsAboutWhatTheLayersWouldSkip) {
    PuzzleLevel level =
        ParseLevelDocument(R"({"d":{"x":19,"y":15},"r":[40,0],"rs":[40],"p":[40],"m":[40,41,42],)"
                           R"("s":[{"s":[40]}]})");
    Json warnings = SummarizeLevel(level)["warnings"];
    // The order of the warnings matters here too. Three cells in m make one pair while t is empty,
    // hence 0 kinds for 1 pair; cell 0 is a border corner and so the one unplayable cell.
    EXPECT_EQ(warnings, Json::parse(R"([
        "\"rs\" has 1 entries for 2 road cells",
        "\"p\" has an odd number of cells; the last has no pair",
        "\"m\" has an odd number of cells; the last has no pair",
        "\"t\" has 0 kinds for 1 mirror pairs",
        "path 0 has no start or no finish",
        "1 cells are not playable on the grid and will be skipped"])"));
}

TEST(LevelSummary, NamesPathColorsAndWarnsAboutOnesOutsideThePalette) {
    PuzzleLevel level = ParseLevelDocument(
        R"({"d":{"x":19,"y":15},"s":[{"s":[40],"f":[42],"c":3},{"s":[60],"f":[62],"c":9}]})");
    Json summary = SummarizeLevel(level);
    EXPECT_EQ(summary["paths"][0]["colorName"], "Cyan");
    EXPECT_EQ(summary["paths"][0]["rgba"], Json::parse("[0,1,1,1]"));
    EXPECT_TRUE(summary["paths"][1]["colorName"].is_null());
    EXPECT_EQ(summary["warnings"],
              Json::parse(R"(["path 1 has color 9, outside the palette of 6"])"));
}
