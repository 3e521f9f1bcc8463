/*
 * Runs one check over a table of easing curves: both ends, three inner points and input outside
 * the range. Each table row becomes its own named test, so a further curve needs just a new row.
 */
#include "engine/core/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using engine::Ease;
using engine::EaseValue;

struct EaseCase {
    const char* name;
    Ease ease;
    float at25;
    float at50;
    float at75;
};

void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << c.name;
}

class Easing : public ::testing::TestWithParam<EaseCase> {};

// Values worked out by hand from the standard formulas:
// OutQuad 1 - (1 - t)^2, OutCubic 1 - (1 - t)^3, OutBack 1 + 2.70158 (t - 1)^3 + 1.70158 (t - 1)^2.
TEST_P(Easing, MatchesTheStandardCurve) {
    const EaseCase& c = GetParam();
    // EXPECT_FLOAT_EQ allows 4 ULPs, next to nothing around zero, so the OutBack terms 1 - 2.70158
    // + 1.70158 must leave no rounding residue here.
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.at25, 1e-5f);
    // OutBack is already past 1 at this point: 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975.
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.at50, 1e-5f);
    EXPECT_NEAR(EaseValue(c.ease, 0.75f), c.at75, 1e-5f);
    // Outside 0..1 (and NaN) it is clamped, never extrapolated.
    EXPECT_FLOAT_EQ(EaseValue(c.ease, -3.0f), 0.0f);
    EXPECT_NEAR(EaseValue(c.ease, 7.0f), 1.0f, 1e-6f);
    // NaN compares unequal to everything, so passing it through would fail this check.
    EXPECT_FLOAT_EQ(EaseValue(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Easing,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.25f, 0.5f, 0.75f},
                      EaseCase{"OutQuad", Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
                      EaseCase{"OutBack", Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
