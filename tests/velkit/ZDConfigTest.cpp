/*
 * Checks the parts of the configuration that need no hub: the tag put before its warnings, the log
 * categories as combinable bits, and the values a new asset starts with.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "velkit/ZDConfig.h"

namespace {

TEST(ZDConfigTest, WarningsCarryTheConfigurationTagWithNoSeparator) {
    engine::LogCapture log;
    ZDConfig::LogWarning("[Ads] not init");
    // Stops the test when nothing was logged, as the lines below index the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text, "[Velkit][CONFIG][Ads] not init");
}

TEST(ZDConfigTest, LogCategoriesAreBitFlags) {
    // 5 is 4 + 1, two separate bits: VKResourceLoad and AdMediation together make it up, and
    // VKRequests has no part in it.
    const ZDLogCategories five = static_cast<ZDLogCategories>(5);
    EXPECT_TRUE(HasFlag(five, ZDLogCategories::VKResourceLoad));
    EXPECT_TRUE(HasFlag(five, ZDLogCategories::AdMediation));
    EXPECT_FALSE(HasFlag(five, ZDLogCategories::VKRequests));
    EXPECT_FALSE(HasFlag(ZDLogCategories::None, ZDLogCategories::VKResourceLoad));
}

TEST(ZDConfigTest, ANewAssetHasNoSoundMusicOrHaptics) {
    const ZDConfig config;
    EXPECT_FALSE(config.SoundEffect);
    EXPECT_FALSE(config.SoundMusic);
    EXPECT_FALSE(config.Vibration);
    EXPECT_EQ(config.ABVersion, 1u);
    EXPECT_TRUE(config.ABDebugLog);
    EXPECT_TRUE(config.PauseGameDuringAd());
    EXPECT_FLOAT_EQ(config.InterstitialInterval, 20);
    EXPECT_EQ(ZDConfig::VERSION, "2.10.1");
}

}  // namespace
