/*
 * Checks when AdsManager shows an interstitial, what it does to the game meanwhile and how it
 * reports it, using a simulated network. StartAds() creates the hub and runs frames until an
 * advert is loaded; a first ShowInterstitial call then only arms the manager, which is why many
 * tests make one throwaway request. Later requests pass the pacing timer, may wait behind an
 * overlay, and end in a close or a failed display that runs the continuation and restarts the
 * timer. Frames() and RunFor() move the simulation on, and the time scale separates real time from
 * game time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "services/AnalyticsEvents.h"
#include "velkit/AdsFixture.h"

namespace {

using Interstitials = testsupport::AdsFixture;

TEST_F(Interstitials, FirstRequestOfARunOnlyArmsTheManager) {
    config->InterstitialInterval = 0;
    AdsManager& ads = StartAds();
    ASSERT_TRUE(ads.IsInterstitialAdReady(false));

    int ran = 0;
    // Refused although an advert is ready, the interval is 0 and force is set. The continuation
    // still runs before the call returns, so a caller that waits for it is not left hanging.
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++ran; }, -1, true));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(network().isShowing());

    EXPECT_TRUE(ads.ShowInterstitial([&] { ++ran; }, -1, false));
    EXPECT_TRUE(network().isShowing());
    EXPECT_EQ(ran, 1) << "the continuation waits for the advert to close";
    Frames(3);
    EXPECT_FALSE(network().isShowing());
    EXPECT_EQ(ran, 2);
}

TEST_F(Interstitials, PacingTimerRunsInRealTimeAndForceSkipsIt) {
    config->InterstitialInterval = 20;
    AdsManager& ads = StartAds();
    EXPECT_GT(ads.delayInterstitial(), 19.8f);

    int ran = 0;
    ads.ShowInterstitial([&] { ++ran; }, -1, false);  // arms
    // The manager is armed now, but nearly 20 seconds remain on the timer. The refused request
    // runs its continuation at once, bringing the count to 2.
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++ran; }, -1, false));
    EXPECT_EQ(ran, 2);

    // The game is frozen, yet the timer runs out.
    engine::Time::SetTimeScale(0);
    // Slightly more than the 20 second interval, with game time stopped, so a timer on game time
    // would not have moved.
    RunFor(20.1);
    EXPECT_LE(ads.delayInterstitial(), 0);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(ads.ShowInterstitial([&] { ++ran; }, -1, false));
    Frames(3);
    EXPECT_EQ(ran, 3);
    // Closing restarts the timer; force skips it, and nothing else.
    EXPECT_GT(ads.delayInterstitial(), 19.8f);
    EXPECT_FALSE(ads.ShowInterstitial([&] { ++ran; }, -1, false));
    // Same state as the refused request above; force alone makes the difference.
    EXPECT_TRUE(ads.ShowInterstitial([&] { ++ran; }, -1, true));
}

TEST_F(Interstitials, DelayDecidesOverlayAndWhenTheAdvertShows) {
    struct Case {
        float delay;
        bool overlay;
        bool showsAtOnce;
    };
    // A negative delay shows the advert at once with no overlay, 0 shows both at once, and a
    // positive delay puts the overlay up first and the advert after that many seconds.
    for (const Case& c : {Case{-1, false, true}, Case{0, true, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.delay);
        runtime().Reset();
        config->InterstitialInterval = 0;
        // Keeps the advert open for a second, long enough to be observed, before the network
        // closes it by itself.
        network().settings().headlessCloseAfter = 1;
        AdsManager& ads = StartAds();
        ads.ShowInterstitial({}, -1, false);
        EXPECT_TRUE(ads.ShowInterstitial({}, c.delay, false));
        EXPECT_EQ(overlayShown(), c.overlay);
        EXPECT_EQ(network().isShowing(), c.showsAtOnce);
        if (!c.showsAtOnce) {
            // With a delay of 2, the advert is still due after 1.9 seconds. The frozen second adds
            // nothing, and the final 0.2 brings game time to 2.1, past the delay.
            RunFor(1.9);
            EXPECT_FALSE(network().isShowing());
            // Game time: a frozen game holds the advert back.
            engine::Time::SetTimeScale(0);
            RunFor(1.0);
            EXPECT_FALSE(network().isShowing());
            engine::Time::SetTimeScale(1);
            RunFor(0.2);
            EXPECT_TRUE(network().isShowing());
        }
        // Outlasts the one second the advert stays open, so both it and the overlay must be gone.
        RunFor(1.2);
        EXPECT_FALSE(network().isShowing());
        EXPECT_FALSE(overlayShown());
    }
}

TEST_F(Interstitials, GameIsFrozenWhileTheAdvertShowsAndGetsItsTimeScaleBack) {
    config->InterstitialInterval = 0;
    // A negative value turns the automatic close off: the advert stays until the test calls
    // Close().
    network().settings().headlessCloseAfter = -1;
    AdsManager& ads = StartAds();
    ads.ShowInterstitial({}, -1, false);
    // A scale other than 1 shows that the earlier value is restored, not simply reset to normal
    // speed.
    engine::Time::SetTimeScale(0.5f);
    ASSERT_TRUE(ads.ShowInterstitial({}, -1, false));
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    RunFor(5);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    network().Close();
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(Interstitials, PauseGameDuringAdOffLeavesTheTimeScaleAlone) {
    config->InterstitialInterval = 0;
    // The setting is read through a method, so the test changes it by its JSON name.
    engine::FromJson(engine::Json{{"PauseGameDuringAd", false}}, *config);
    ASSERT_FALSE(config->PauseGameDuringAd());
    network().settings().headlessCloseAfter = -1;
    AdsManager& ads = StartAds();
    ads.ShowInterstitial({}, -1, false);
    // The advert is left open, so the scale of 1 checked below is measured while it is showing and
    // not after a restore.
    ads.ShowInterstitial({}, -1, false);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Interstitials, DisplayedAdvertIsCountedAndReportsRevenue) {
    config->InterstitialInterval = 0;
    AdsManager& ads = StartAds();
    ads.ShowInterstitial({}, -1, false);
    ads.ShowInterstitial({}, -1, false);
    Frames(3);
    ZDManager& hub = *ZDManager::instance();
    // Two requests were made but one advert was displayed: the arming request leaves no trace in
    // the counters.
    EXPECT_EQ(hub.dataManager()->GetInterstitialsNb(), 1);
    EXPECT_EQ(hub.analyticsManager()->GetEventCount("interstitial_show"), 1);
    ASSERT_EQ(hub.analyticsManager()->adsInterstitial().size(), 1u);
    const AnalyticsManager::AdData& record = hub.analyticsManager()->adsInterstitial()[0];
    EXPECT_GT(record.revenue, 0);
    EXPECT_EQ(record.ad_unit_id, "inter-unit");
    EXPECT_EQ(record.country_code, "FR");
    EXPECT_EQ(services::AnalyticsEvents::Count("ad_impression"), 1);
}

// Three delays compete: the interval of 20, the override of 45 and the first delay of 300. The
// first delay wins until an interstitial has been seen, then the override beats the interval.
TEST_F(Interstitials, FirstRunUsesTheFirstDelayBeforeTheOverride) {
    config->InterstitialInterval = 20;
    config->useCustomFirstInterDelay = true;
    config->firstInterstitialDelay = 300;
    overrideDelay = 45;
    AdsManager& ads = StartAds();
    EXPECT_TRUE(ads.ShouldUseFirstInterDelay());
    EXPECT_GT(ads.delayInterstitial(), 299);
    ads.ShowInterstitial({}, -1, false);
    // Force is needed to get past the 300 second timer.
    EXPECT_TRUE(ads.ShowInterstitial({}, -1, true));
    Frames(3);
    // One interstitial seen: the rule no longer applies and the override takes over.
    EXPECT_FALSE(ads.ShouldUseFirstInterDelay());
    EXPECT_NEAR(ads.delayInterstitial(), 45, 0.1);
}

TEST_F(Interstitials, FirstDelayRuleNeedsAllItsConditions) {
    struct Case {
        const char* what;
        int launchesBefore;
        int interstitialsSeen;
        bool custom;
        float firstDelay;
        bool applies;
    };
    // The first case meets the whole rule and each of the others breaks one condition. A first
    // delay of 0 counts as not set, so the normal interval of 20 is used.
    for (const Case& c : {Case{"all hold", 0, 0, true, 300, true}, Case{"second run", 1, 0, true, 300, false},
                          Case{"advert seen", 0, 1, true, 300, false}, Case{"not custom", 0, 0, false, 300, false},
                          Case{"zero delay", 0, 0, true, 0, false}}) {
        SCOPED_TRACE(c.what);
        runtime().Reset();
        // Counts planted by an earlier case would otherwise decide the next one.
        store().DeleteAll();
        // Written straight to the store under the suffixed key, before StartAds() creates the hub
        // that reads it.
        if (c.launchesBefore) store().SetInt("ZD_PLAYER_LAUNCH_COUNT1", c.launchesBefore);
        if (c.interstitialsSeen) store().SetInt("INTERSTITIALS_NB1", c.interstitialsSeen);
        config->InterstitialInterval = 20;
        config->useCustomFirstInterDelay = c.custom;
        config->firstInterstitialDelay = c.firstDelay;
        AdsManager& ads = StartAds();
        EXPECT_EQ(ads.ShouldUseFirstInterDelay(), c.applies);
        // This is the length the rules choose for a timer, not the time left on the running one,
        // hence the tight tolerance.
        EXPECT_NEAR(ads.GetInterstitialDelay(), c.applies ? 300 : 20, 0.01);
    }
}

TEST_F(Interstitials, OverrideAppliesFromTheNextRestart) {
    config->InterstitialInterval = 20;
    AdsManager& ads = StartAds();
    RunFor(10);
    ads.delayInterstitialOverride = 45;
    // Together with the 10 seconds before, 20.1 have passed. The timer set to 20 has run out; had
    // the override reached it, about 25 would remain.
    RunFor(10.1);
    EXPECT_LE(ads.delayInterstitial(), 0) << "the running timer is not touched";
    ads.ShowInterstitial({}, -1, false);
    EXPECT_TRUE(ads.ShowInterstitial({}, -1, false));
    Frames(3);
    EXPECT_NEAR(ads.delayInterstitial(), 45, 0.1);

    // Override 0: every request from the second of the run on shows a loaded advert.
    ads.delayInterstitialOverride = 0;
    // The running timer still holds nearly 45 seconds from the last close. Restarting it picks up
    // the override of 0, so the loop needs no force.
    ads.ResetInterstitialDelay();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ads.ShowInterstitial({}, -1, false)) << i;
        Frames(3);
    }
}

TEST_F(Interstitials, ThrowingContinuationIsLoggedAndPacingStillRestarts) {
    config->InterstitialInterval = 20;
    AdsManager& ads = StartAds();
    ads.ShowInterstitial({}, -1, false);
    // The throw happens when the advert closes, several frames after this call has returned true,
    // so the caller could not catch it.
    ASSERT_TRUE(ads.ShowInterstitial([] { throw std::runtime_error("boom"); }, -1, true));
    Frames(3);
    EXPECT_TRUE(log.Has("[Velkit - Ads] Error during interstitial end callback: boom"));
    EXPECT_GT(ads.delayInterstitial(), 19.8f);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(overlayShown());
}

TEST_F(Interstitials, DisplayFailureEndsTheRequestAsACloseWould) {
    config->InterstitialInterval = 20;
    AdsManager& ads = StartAds();
    engine::Time::SetTimeScale(0.5f);
    ads.ShowInterstitial({}, -1, false);
    network().FailNextDisplays(1);
    int ran = 0;
    const int loadsBefore = network().loadRequests();
    // True means the request was accepted, not that the advert was displayed: the failure arrives
    // in a later frame. A delay of 0 is used so that there is an overlay to take down.
    ASSERT_TRUE(ads.ShowInterstitial([&] { ++ran; }, 0, true));
    EXPECT_TRUE(overlayShown());
    Frames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "never taken, so not given back";
    EXPECT_GT(ads.delayInterstitial(), 19.8f);
    // The failed advert is replaced by a fresh load, without waiting for another request.
    EXPECT_GT(network().loadRequests(), loadsBefore);
    EXPECT_EQ(ZDManager::instance()->dataManager()->GetInterstitialsNb(), 0);
}

TEST_F(Interstitials, RepeatedCloseRunsTheContinuationOnce) {
    config->InterstitialInterval = 0;
    AdsManager& ads = StartAds();
    ads.ShowInterstitial({}, -1, false);
    int ran = 0;
    ads.ShowInterstitial([&] { ++ran; }, -1, false);
    Frames(3);
    ASSERT_EQ(ran, 1);
    // The request has already ended, so these late events, a second close and then a display
    // failure, must find no continuation left to run.
    network().OnInterstitialHiddenEvent.Invoke("inter-unit", {});
    network().OnInterstitialAdFailedToDisplayEvent.Invoke("inter-unit", {}, {});
    EXPECT_EQ(ran, 1);
}

TEST_F(Interstitials, LoadFailureRetriesEveryTwoSecondsOfGameTime) {
    config->InterstitialInterval = 0;
    // Set before StartAds(), because the first load is requested during start-up. The first load
    // and the retry about two seconds later fail, and the third request succeeds.
    network().FailNextLoads(2);
    AdsManager& ads = StartAds();
    EXPECT_FALSE(ads.IsInterstitialAdReady(true));
    EXPECT_EQ(network().loadRequests(), 1);
    RunFor(2.1);
    EXPECT_EQ(network().loadRequests(), 2);
    engine::Time::SetTimeScale(0);
    RunFor(3);
    EXPECT_EQ(network().loadRequests(), 2) << "a frozen game holds the retry back";
    engine::Time::SetTimeScale(1);
    RunFor(2.1);
    EXPECT_EQ(network().loadRequests(), 3);
    Frames(1);
    EXPECT_TRUE(ads.IsInterstitialAdReady(true));
}

TEST_F(Interstitials, WithoutAnyUnitKeyNothingStarts) {
    config->AndroidInterstitial = "";
    ZDManager& hub = MakeAdsHub();
    Frames(3);
    EXPECT_TRUE(log.Has("[Velkit][CONFIG][Ads] not init"));
    EXPECT_FALSE(network().IsInitialized());
    EXPECT_FALSE(mmp(hub)->started);
    int ran = 0;
    // Three requests go past the arming one, so the later refusals come from the missing advert.
    // Each still runs its continuation.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(hub.adsManager()->ShowInterstitial([&] { ++ran; }, -1, true));
    EXPECT_EQ(ran, 3);
}

TEST_F(Interstitials, OtherKeyAloneStartsTheServiceButNoInterstitials) {
    config->AndroidInterstitial = "";
    config->AndroidRewarded = "rewarded-unit";
    ZDManager& hub = MakeAdsHub();
    Frames(3);
    EXPECT_TRUE(network().IsInitialized());
    EXPECT_TRUE(mmp(hub)->started) << "the ready service starts attribution";
    hub.adsManager()->ShowInterstitial({}, -1, false);
    // Armed and forced, yet refused: without an interstitial key that format never loads an
    // advert.
    EXPECT_FALSE(hub.adsManager()->ShowInterstitial({}, -1, true));
    EXPECT_EQ(network().loadRequests(), 1) << "the rewarded advert's load only";
}

TEST_F(Interstitials, MediationLoggingFollowsTheLogCategory) {
    struct Case {
        bool testBuild;
        ZDLogCategories logs;
        bool verbose;
    };
    // Verbose logging needs both a test build and the AdMediation category; the other two cases
    // each lack one of them.
    for (const Case& c : {Case{true, ZDLogCategories::AdMediation, true}, Case{true, ZDLogCategories::VKRequests, false},
                          Case{false, ZDLogCategories::AdMediation, false}}) {
        runtime().Reset();
        // Build kind and category must be set before the hub is made, as the network's logging is
        // checked straight after creation, with no frame run.
        engine::BuildKind::SetTestBuild(c.testBuild);
        config->activeLogs = c.logs;
        MakeAdsHub();
        EXPECT_EQ(network().verboseLogging(), c.verbose);
        // The parameter has the opposite sense to verbose logging and is passed as text.
        EXPECT_EQ(network().extraParameters().at("disable_all_logs"), c.verbose ? "false" : "true");
        EXPECT_EQ(network().userId(), config->deviceKey());
    }
}

TEST_F(Interstitials, SmallRevenuesWaitUntilTheirSumPassesTheThreshold) {
    AdsManager& ads = StartAds();
    // Drops events recorded earlier, so that the counts below belong to the three calls of this
    // test.
    services::AnalyticsEvents::Clear();
    services::AdInfo info{"inter-unit", "BANNER", "NetA", "", "", "", 0.00004};
    // 0.00004 is too small to send. It is held in the stored revenues under format, network and
    // country joined together: BANNER, NetA and FR.
    ads.OnAdRevenuePaidEventAnalytics("", info);
    EXPECT_EQ(services::AnalyticsEvents::Count("ad_impression"), 0);
    EXPECT_NEAR(ZDManager::instance()->dataManager()->GetAshfallRevenue().at("BANNERNetAFR"), 0.00004, 1e-12);

    info.revenue = 0.00007;
    ads.OnAdRevenuePaidEventAnalytics("", info);
    ASSERT_EQ(services::AnalyticsEvents::Count("ad_impression"), 1);
    const auto& event = services::AnalyticsEvents::Recorded().back();
    ASSERT_EQ(event.parameters.size(), 6u);
    EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "AppLovin");
    // 0.00004 held plus 0.00007 new makes 0.00011, above the threshold of 0.0001, so one event
    // carries the sum.
    EXPECT_DOUBLE_EQ(std::get<double>(event.parameters[4].value), 0.00004 + 0.00007);
    // The held amount is removed once sent, so it cannot be counted again in a later sum.
    EXPECT_TRUE(ZDManager::instance()->dataManager()->GetAshfallRevenue().empty());

    info.revenue = 0.0001;
    ads.OnAdRevenuePaidEventAnalytics("", info);
    EXPECT_EQ(services::AnalyticsEvents::Count("ad_impression"), 2) << "the threshold itself is sent at once";
}

}  // namespace
