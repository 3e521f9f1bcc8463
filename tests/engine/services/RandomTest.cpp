/*
 * Samples Random with fixed seeds, so each run sees the same draws and the set of values seen can
 * be compared exactly with the set a range may give. One table drives both Range, which leaves out
 * its maximum, and RangeInclusive, which can return it. The other tests cover the full 32-bit span
 * and the link between a seed and its sequence.
 */
#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using engine::Random;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(Random, RangesStayInsideTheirBoundsAndReachEveryValue) {
    struct Case {
        std::int32_t min;
        std::int32_t max;
        bool inclusive;
        std::set<std::int32_t> values;  // every value the range may give
    };
    const Case cases[] = {
        {60, 61, false, {60}},
        {0, 3, false, {0, 1, 2}},
        {-2, 1, false, {-2, -1, 0}},
        {5, 5, false, {5}},  // empty: the minimum
        {5, 3, false, {5}},
        {0, 2, true, {0, 1, 2}},
        {7, 7, true, {7}},
        {9, 2, true, {9}},
        {kMax - 1, kMax, false, {kMax - 1}},
        {kMax - 1, kMax, true, {kMax - 1, kMax}},
        {kMin, kMin + 1, false, {kMin}},
    };
    Random random(1234);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << (c.inclusive ? " to " : " up to ") << c.max);
        std::set<std::int32_t> seen;
        // With at most three possible values, 300 draws leave a chance of about 3 * (2/3)^300 of
        // missing one, so a missing value means a wrong range.
        for (int i = 0; i < 300; ++i) {
            seen.insert(c.inclusive ? random.RangeInclusive(c.min, c.max)
                                    : random.Range(c.min, c.max));
        }
        EXPECT_EQ(seen, c.values);
    }
}

TEST(Random, TheWholeRangeOf32BitsIsUsable) {
    Random random(99);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 64; ++i) {
        seen.insert(random.RangeInclusive(kMin, kMax));
        const std::int32_t below = random.Range(kMin, kMax);
        EXPECT_LT(below, kMax);
    }
    // The span holds 2^32 values, a count that wraps to 0 in 32 bits. 64 draws from it hardly ever
    // repeat, while a collapsed range would give few distinct values.
    EXPECT_GT(seen.size(), 60u);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    auto draws = [](Random& random) {
        std::vector<std::int32_t> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(random.Range(0, 1000));
        }
        return values;
    };
    Random a(42);
    Random b(42);
    Random c(43);
    const auto first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(c));
    // By now a is 20 draws into its sequence, so equal draws afterwards show that Seed starts it
    // again from the beginning.
    a.Seed(42);
    EXPECT_EQ(first, draws(a));
}

}  // namespace
