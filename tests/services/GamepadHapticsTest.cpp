#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "services/GamepadHaptics.h"

namespace {

// Without a pad to rumble, every call is kept in order by the recorder.
TEST(GamepadHaptics, RecordsCallsWhenNoPadCanRumble) {
    engine::Input::Main().Reset();
    services::GamepadHaptics haptics;
    haptics.PlayPreset(4);
    haptics.PlayConstant(0.5f, 0.25f, 0.1f);
    // A pad reported connected that cannot rumble (nothing is open) records as well.
    engine::Input::Main().InjectGamepadConnected(true);
    haptics.PlayPreset(8);
    engine::Input::Main().Reset();

    const auto& calls = haptics.recorder().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].presetId, 4);
    EXPECT_EQ(calls[1].presetId, -1);
    EXPECT_FLOAT_EQ(calls[1].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(calls[1].frequency, 0.25f);
    EXPECT_FLOAT_EQ(calls[1].duration, 0.1f);
    EXPECT_EQ(calls[2].presetId, 8);
}

}  // namespace
