#include <gtest/gtest.h>

#include "game/Extensions/ZdFloatExtensions.h"

namespace {

struct TimeCase {
    float seconds;
    int decimals;
    const char* text;
};

class TimeTextWithDecimals : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeTextWithDecimals, FormatsMinutesSecondsAndRoundedFraction) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(ZdFloatExtensions::ToStringTime(c.seconds, c.decimals), c.text) << c.seconds;
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeTextWithDecimals,
                         ::testing::Values(TimeCase{0.f, 2, "00:00:00"}, TimeCase{65.25f, 2, "01:05:25"},
                                           // Halves go to the even neighbour.
                                           TimeCase{0.125f, 2, "00:00:12"}, TimeCase{0.375f, 2, "00:00:38"},
                                           // Wider numbers are shown in full.
                                           TimeCase{6000.f, 2, "100:00:00"},
                                           // Tenths are padded to two digits as well.
                                           TimeCase{1.5f, 1, "00:01:05"},
                                           // A fraction that rounds up to a whole second carries.
                                           TimeCase{59.996f, 2, "01:00:00"}, TimeCase{12.9951f, 2, "00:13:00"},
                                           TimeCase{0.97f, 1, "00:01:00"}, TimeCase{59.994f, 2, "00:59:99"}));

TEST(TimeTextWithoutDecimals, DropsTheFraction) {
    EXPECT_EQ(ZdFloatExtensions::ToStringTime(125.7f), "02:05");
    EXPECT_EQ(ZdFloatExtensions::ToStringTime(59.999f), "00:59");
}

}  // namespace
