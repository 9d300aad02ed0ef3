/*
 * Checks how ParsePropSet turns the JSON text of a prop set into placements, and that malformed
 * text is refused with a PropSetError carrying a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/prop_set.h"

TEST(PropSet, ReadsPlacements) {
    auto set =
        ParsePropSet(R"({"props":[{"t":"Pine","x":30.5,"z":18,"r":90},{"t":"Rock","x":6,"z":6}]})");
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0], (PropPlacement{"Pine", 30.5f, 18, 90}));
    // The rotation is optional: without "r" the placement gets 0.
    EXPECT_EQ(set[1], (PropPlacement{"Rock", 6, 6, 0}));
}

class BadPropSet : public testing::TestWithParam<const char*> {};

// Only PropSetError is caught, so a different exception, for instance one from the JSON library,
// fails the test as well.
TEST_P(BadPropSet, IsRefusedWithAReason) {
    try {
        ParsePropSet(GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const PropSetError& error) {
        EXPECT_NE(std::string(error.what()), "");
    }
}

// Leaving "r" out is fine, but a null "r" is refused. 1e39 fits a double but exceeds the largest
// float, about 3.4e38, so the range has to be checked for the narrower type.
INSTANTIATE_TEST_SUITE_P(Cases, BadPropSet,
                         testing::Values("", "{", "[]", R"({"props":{}})", R"({"other":[]})",
                                         R"({"props":[3]})", R"({"props":[{"x":1,"z":2}]})",
                                         R"({"props":[{"t":"","x":1,"z":2}]})",
                                         R"({"props":[{"t":7,"x":1,"z":2}]})",
                                         R"({"props":[{"t":"Pine","z":2}]})",
                                         R"({"props":[{"t":"Pine","x":"1","z":2}]})",
                                         R"({"props":[{"t":"Pine","x":1,"z":2,"r":null}]})",
                                         R"({"props":[{"t":"Pine","x":1e999,"z":2}]})",
                                         R"({"props":[{"t":"Pine","x":1e39,"z":2}]})"));
