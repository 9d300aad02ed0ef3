/*
 * Exercises the number source through its public calls and checks repeatability, ranges and
 * refusals. Sources built with a seed are compared draw by draw, while unseeded ones depend on a
 * global seed that the whole process shares. The fixture clears that seed after each test, so a
 * test that sets it cannot make later sources predictable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/random.h"

using engine::Random;

namespace {

// Advances the source by count draws, so a second call on the same object continues the sequence
// instead of repeating it.
std::vector<int> Draws(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Next(1000000));
    return values;
}

class RandomTest : public testing::Test {
protected:
    void TearDown() override { Random::ClearGlobalSeed(); }
};

}  // namespace

TEST_F(RandomTest, SameSeedGivesTheSameDraws) {
    Random a(7), b(7), c(8);
    std::vector<int> fromA = Draws(a, 20);
    EXPECT_EQ(fromA, Draws(b, 20));
    EXPECT_NE(fromA, Draws(c, 20));
}

TEST_F(RandomTest, GlobalSeedReplaysEverySourceCreatedAfterIt) {
    Random::SetGlobalSeed(42);
    Random first, second;
    std::vector<int> firstDraws = Draws(first, 20), secondDraws = Draws(second, 20);
    // Sources created under one global seed must still differ from each other; only the order of
    // creation ties firstAgain to first.
    EXPECT_NE(firstDraws, secondDraws);

    Random::SetGlobalSeed(42);
    Random firstAgain, secondAgain;
    EXPECT_EQ(Draws(firstAgain, 20), firstDraws);
    EXPECT_EQ(Draws(secondAgain, 20), secondDraws);
}

TEST_F(RandomTest, ClockSeededSourcesDiffer) {
    Random a, b;
    EXPECT_NE(Draws(a, 20), Draws(b, 20));
}

struct IntRange {
    int low, high;  // draws of Next(low, high)
    std::set<int> expected;
};

TEST_F(RandomTest, NextCoversItsRangeAndNothingElse) {
    const std::vector<IntRange> cases = {
        {0, 1, {0}}, {0, 0, {0}}, {5, 5, {5}}, {-3, 2, {-3, -2, -1, 0, 1}}, {0, 4, {0, 1, 2, 3}}};
    Random random(1);
    for (const IntRange& range : cases) {
        std::set<int> seen;
        // With five possible values, the chance of missing a given one in 400 draws is 0.8^400,
        // about 1e-39, so a gap means a wrong range.
        for (int i = 0; i < 400; ++i) seen.insert(random.Next(range.low, range.high));
        EXPECT_EQ(seen, range.expected) << "Next(" << range.low << ", " << range.high << ")";
        // The one-argument form is the same range starting at 0, so Next(0) yields 0 just as
        // Next(0, 0) does.
        if (range.low == 0) {
            std::set<int> seenSingle;
            for (int i = 0; i < 400; ++i) seenSingle.insert(random.Next(range.high));
            EXPECT_EQ(seenSingle, range.expected) << "Next(" << range.high << ")";
        }
    }
}

TEST_F(RandomTest, NextHandlesTheWholeIntRange) {
    Random random(3);
    // The span INT_MAX - INT_MIN is 2^32 - 1, which overflows an int if it is computed in that
    // type.
    for (int i = 0; i < 100; ++i) EXPECT_LT(random.Next(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(RandomTest, EmptyRangesAreRefused) {
    Random random(1);
    EXPECT_THROW(random.Next(-1), std::invalid_argument);
    EXPECT_THROW(random.Next(5, 2), std::invalid_argument);
}

TEST_F(RandomTest, FloatsStayInTheirRanges) {
    Random random(5);
    for (int i = 0; i < 10000; ++i) {
        float unit = random.NextFloat();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LT(unit, 1.0f);
        float wait = random.Range(2.0f, 3.5f);
        EXPECT_GE(wait, 2.0f);
        EXPECT_LE(wait, 3.5f);
        // Reversed float bounds are accepted, unlike Next(5, 2), which throws.
        float reversed = random.Range(1.0f, -1.0f);
        EXPECT_GE(reversed, -1.0f);
        EXPECT_LE(reversed, 1.0f);
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}
