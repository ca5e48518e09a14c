/*
 * Checks what the data manager keeps in the store: defaults on an empty one, counters, sound
 * switches, the install time and the marks that make an event go out once. The manager is reached
 * through a hub, and tests seed or read the raw keys in store() to see behind the getters.
 * Resetting the runtime while keeping the store plays the part of the next run. Tests of events
 * call StartHub and then start attribution with mmpManager()->Init(), since an event raised
 * earlier does not reach it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "velkit/HubFixture.h"

namespace {

using ServiceData = testsupport::HubFixture;

TEST_F(ServiceData, FreshInstallReadsItsDefaults) {
    ZDDataManager& data = *MakeHub()->dataManager();
    EXPECT_EQ(data.GetPlayerLaunchCount(), 0);
    EXPECT_EQ(data.GetPlayerGameCount(), 0);
    EXPECT_TRUE(data.GetVibration());
    EXPECT_TRUE(data.GetSoundEffect());
    EXPECT_TRUE(data.GetSoundMusic());
    EXPECT_FLOAT_EQ(data.GetSoundEffectVolume(), 1);
    EXPECT_FLOAT_EQ(data.GetSoundMusicVolume(), 1);
    // The language reads as "EN" with nothing stored, so HasLanguage is what tells a default from
    // a real choice.
    EXPECT_EQ(data.GetLanguage(), "EN");
    EXPECT_FALSE(data.HasLanguage());
    EXPECT_FALSE(data.HasPlayerSample());
    EXPECT_EQ(data.GetPlayerSample(), "");
    EXPECT_FALSE(data.GetDebugWindowOpened());
    EXPECT_TRUE(data.GetAshfallRevenue().empty());
    EXPECT_EQ(data.GetAdvertisingId(), "");
    EXPECT_EQ(data.GetInterstitialsNb(), 0);
}

// Adding one to INT32_MAX would overflow a signed int, so each counter has to stop there instead
// of wrapping to a negative number.
TEST_F(ServiceData, CountersAtTheTopOfTheRangeStayThere) {
    for (const char* key : {"ZD_PLAYER_LAUNCH_COUNT1", "ZD_PLAYER_GAME_COUNT1", "INTERSTITIALS_NB1", "REWARDEDS_NB1"})
        store().SetInt(key, INT32_MAX);
    ZDDataManager& data = *MakeHub()->dataManager();
    data.IncrementPlayerLaunchCount();
    data.IncrementPlayerGameCount();
    data.IncrementInterstitialsNb();
    data.IncrementRewardedsNb();
    EXPECT_EQ(data.GetPlayerLaunchCount(), INT32_MAX);
    EXPECT_EQ(data.GetPlayerGameCount(), INT32_MAX);
    EXPECT_EQ(data.GetInterstitialsNb(), INT32_MAX);
    EXPECT_EQ(data.GetRewardedsNb(), INT32_MAX);
}

TEST_F(ServiceData, TimestampIsWrittenAtTheFirstCreationAndNeverAgain) {
    MakeHub();
    EXPECT_TRUE(store().HasKey("TIMESTAMP1"));
    // A recognisable value replaces the real time; if the second hub wrote the key again, 1000
    // would be gone.
    store().SetInt("TIMESTAMP1", 1000);
    runtime().Reset();
    ZDManager* hub = MakeHub();
    EXPECT_EQ(store().GetInt("TIMESTAMP1"), 1000);
    // With 1000 as the starting point, the difference is nearly the whole current Unix time in
    // seconds, hence the large bound.
    EXPECT_GT(hub->dataManager()->GetDiffTimestamp(), 1'600'000'000);
}

TEST_F(ServiceData, EffectsNeedAVolumeMusicDoesNot) {
    ZDDataManager& data = *MakeHub()->dataManager();
    data.SetSoundEffect(true);
    data.SetSoundEffectVolume(0);
    EXPECT_FALSE(data.GetSoundEffect());
    data.ToggleSoundEffect();
    // The getter reads false at volume 0 although the stored switch is 1. Toggling leaves the
    // opposite of that false in the store, so the key holds 1 and not 0.
    EXPECT_EQ(store().GetInt("SOUNDEFFECT1"), 1);
    data.SetSoundMusic(true);
    data.SetSoundMusicVolume(0);
    // Music ignores its volume: the getter still reads true at 0, and one toggle turns it off.
    EXPECT_TRUE(data.GetSoundMusic());
    data.ToggleSoundMusic();
    EXPECT_FALSE(data.GetSoundMusic());
}

// Both counters run through the same loop by way of a pointer to the increment method. The upper
// limits, 25 and 10, go past the last milestone to show that nothing more is sent after it.
TEST_F(ServiceData, AdvertMilestonesAreSentOncePerInstall) {
    struct Case {
        void (ZDDataManager::*increment)();
        std::string suffix;
        std::vector<int> milestones;
        int upTo;
    };
    for (const Case& c : {Case{&ZDDataManager::IncrementInterstitialsNb, "_interstitials_watched", {10, 15, 20}, 25},
                          Case{&ZDDataManager::IncrementRewardedsNb, "_rewardeds_watched", {2, 5, 7}, 10}}) {
        runtime().Reset();
        // The sent marks and the counters live in the store and would survive the runtime's reset,
        // so each case wipes them as well.
        store().DeleteAll();
        ZDManager& hub = StartHub();
        hub.mmpManager()->Init();
        for (int i = 0; i < c.upTo; ++i) (hub.dataManager()->*c.increment)();
        std::vector<std::string> expected;
        for (int m : c.milestones) expected.push_back(std::to_string(m) + c.suffix);
        EXPECT_EQ(mmp(hub)->events, expected) << c.suffix;
        for (const auto& name : expected) {
            EXPECT_EQ(services::AnalyticsEvents::Count("zd_" + name), 1) << name;
            EXPECT_EQ(store().GetInt("MMP_EVENT_" + name + "1"), 1) << name;
        }
        // The total equals the milestones alone, three in each case, so the counts in between
        // record no event.
        EXPECT_EQ(static_cast<int>(services::AnalyticsEvents::Recorded().size()), static_cast<int>(expected.size()));
    }
}

TEST_F(ServiceData, MilestoneReachedBeforeAttributionStartsIsDroppedNotRetried) {
    ZDManager& hub = StartHub();
    for (int i = 0; i < 9; ++i) hub.dataManager()->IncrementInterstitialsNb();
    // The tenth advert reaches the milestone while attribution is not running. The event is marked
    // as sent all the same, which is why the later Init() does not bring it back.
    hub.dataManager()->IncrementInterstitialsNb();
    EXPECT_TRUE(hub.dataManager()->IsMmpEventSent("10_interstitials_watched"));
    hub.mmpManager()->Init();
    // The count passing 10 again (the store wiped of the counter only) sends nothing more.
    store().SetInt("INTERSTITIALS_NB1", 9);
    hub.dataManager()->IncrementInterstitialsNb();
    EXPECT_TRUE(mmp(hub)->events.empty());
    EXPECT_EQ(services::AnalyticsEvents::Count("zd_10_interstitials_watched"), 1);
}

// Level 4 is no milestone and the first try at level 5 is lost, so neither sends anything. The
// first win at 5 sends, the second finds the mark already set, and 500 sends its own event. All
// five plays still count as games and as finished levels.
TEST_F(ServiceData, WonLevelsAtMilestonesAreSentOnceLostOnesNever) {
    ZDManager& hub = StartHub();
    hub.mmpManager()->Init();
    const auto play = [&](int level, bool win) {
        hub.OnGameStarted(level);
        hub.OnGameFinished(win);
    };
    play(4, true);
    play(5, false);
    EXPECT_TRUE(mmp(hub)->events.empty());
    play(5, true);
    play(5, true);
    play(500, true);
    EXPECT_EQ(mmp(hub)->events, (std::vector<std::string>{"5_level_reached", "500_level_reached"}));
    EXPECT_EQ(services::AnalyticsEvents::Count("zd_level_finished"), 5);
    EXPECT_EQ(services::AnalyticsEvents::Count("zd_5_level_reached"), 1);
    EXPECT_EQ(hub.dataManager()->GetPlayerGameCount(), 5);
}

}  // namespace
