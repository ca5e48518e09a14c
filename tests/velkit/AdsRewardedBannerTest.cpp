/*
 * Checks rewarded adverts, the banner with its backdrop, and the consent form, using the simulated
 * network. A rewarded request gets one true or false answer: false at once if no advert can be
 * shown, otherwise when the advert closes or fails to display. Closing also gives the game its
 * time scale back, loads the next advert and may restart the interstitial pacing. The banner tests
 * follow the shown state and analytics counts, and the consent tests record which pages would be
 * opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "services/UrlOpener.h"
#include "velkit/AdsFixture.h"

namespace {

using RewardTiming = services::SimulatedAdMediation::RewardTiming;
using Override = AdsManager::BooleanOverride;

// Sets up the rewarded unit and turns banners off, so banner loads do not disturb the load counts.
// The interstitial unit of the base fixture stays configured unless a test clears it.
class RewardedAdverts : public testsupport::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        config->AndroidRewarded = "rewarded-unit";
        config->UseBanners = false;
    }
    // Every answer a request got, in order.
    std::function<void(bool)> Recorder() {
        // The callback writes into the fixture's answers, so a test can check both the values and
        // that no second answer arrived. Tests that loop clear the list themselves.
        return [this](bool rewarded) { answers.push_back(rewarded); };
    }
    std::vector<bool> answers;
};

TEST_F(RewardedAdverts, WithoutAReadyAdvertTheAnswerIsFalseBeforeTheCallReturns) {
    config->AndroidRewarded = "";
    AdsManager& ads = StartAds();
    EXPECT_FALSE(ads.ShowRewarded(Recorder()));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "no key: the format is never set up";

    runtime().Reset();
    answers.clear();
    config->AndroidRewarded = "rewarded-unit";
    // Nothing is filled, so the format is set up but no advert becomes ready. The answer must be
    // the same as without a key.
    network().settings().fillRate = 0;
    AdsManager& unfilled = StartAds();
    EXPECT_FALSE(unfilled.IsRewardedAdReady());
    EXPECT_FALSE(unfilled.ShowRewarded(Recorder()));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(network().isShowing());
}

TEST_F(RewardedAdverts, RewardCountsOnlyWhenItComesBeforeTheClose) {
    struct Case {
        RewardTiming timing;
        bool rewarded;
    };
    // The answer is settled at the close. A reward reported before it gives true; one reported
    // afterwards comes too late and gives false, as does none at all.
    for (const Case& c : {Case{RewardTiming::BeforeClose, true}, Case{RewardTiming::AfterClose, false},
                          Case{RewardTiming::Never, false}}) {
        runtime().Reset();
        answers.clear();
        // The advert stays open until Close(), so the frozen game and the still missing answer can
        // be checked in between.
        network().settings().headlessCloseAfter = -1;
        network().settings().rewardTiming = c.timing;
        AdsManager& ads = StartAds();
        ASSERT_TRUE(ads.IsRewardedAdReady());
        engine::Time::SetTimeScale(0.5f);
        EXPECT_TRUE(ads.ShowRewarded(Recorder()));
        Frames(2);
        EXPECT_TRUE(ads.IsInterstitialOrRewardedVisible());
        EXPECT_EQ(engine::Time::timeScale(), 0) << "the game is frozen while the advert shows";
        EXPECT_TRUE(answers.empty());
        network().Close();
        Frames(3);
        EXPECT_EQ(answers, std::vector<bool>{c.rewarded});
        EXPECT_FALSE(ads.IsInterstitialOrRewardedVisible());
        EXPECT_EQ(engine::Time::timeScale(), 0.5f);
        EXPECT_TRUE(ads.IsRewardedAdReady()) << "the next advert is loaded after the close";
        // Puts the speed back to normal, since this case ran at half speed and the next one starts
        // up in the same test.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(RewardedAdverts, DisplayedAdvertIsCountedAndReportsRevenue) {
    AdsManager& ads = StartAds();
    ads.ShowRewarded(Recorder());
    // By default the simulated advert closes on the next frame, so three frames cover display,
    // reward and close.
    Frames(3);
    ZDManager& hub = *ZDManager::instance();
    EXPECT_EQ(hub.dataManager()->GetRewardedsNb(), 1);
    EXPECT_EQ(hub.analyticsManager()->GetEventCount("rewarded_show"), 1);
    ASSERT_EQ(hub.analyticsManager()->adsRewarded().size(), 1u);
    EXPECT_EQ(hub.analyticsManager()->adsRewarded()[0].ad_unit_id, "rewarded-unit");
    EXPECT_EQ(services::AnalyticsEvents::Count("ad_impression"), 1);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(RewardedAdverts, FailedDisplayAnswersOnceAndALateCloseIsIgnored) {
    AdsManager& ads = StartAds();
    network().FailNextDisplays(1);
    // Accepted, because an advert was ready. The display fails a frame later, and that failure
    // delivers the false answer.
    EXPECT_TRUE(ads.ShowRewarded(Recorder()));
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(engine::Time::timeScale(), 1) << "nothing was displayed, nothing was frozen";
    Frames(2);
    EXPECT_TRUE(ads.IsRewardedAdReady()) << "a new advert is loaded at once";

    // A service that still reports the failed advert closed, with a reward even.
    network().OnRewardedAdReceivedRewardEvent.Invoke("rewarded-unit", {}, {});
    network().OnRewardedAdHiddenEvent.Invoke("rewarded-unit", {});
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(RewardedAdverts, RequestWhileOneShowsIsAnsweredWithoutStealingTheFirstAnswer) {
    network().settings().headlessCloseAfter = -1;
    AdsManager& ads = StartAds();
    std::vector<std::string> calls;
    ads.ShowRewarded([&](bool r) { calls.push_back(std::string("first ") + (r ? "true" : "false")); });
    Frames(2);
    // The second caller is told false immediately while the first callback stays in place. That is
    // why "second false" is recorded ahead of "first true".
    EXPECT_FALSE(ads.ShowRewarded([&](bool r) { calls.push_back(std::string("second ") + (r ? "true" : "false")); }));
    network().Close();
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"second false", "first true"}));
}

TEST_F(RewardedAdverts, ThrowingCallbackIsLoggedAndTheGameGetsItsTimeBack) {
    AdsManager& ads = StartAds();
    // Thrown when the advert closes. The time scale and the visible state must be put right even
    // though the callback did not finish.
    ads.ShowRewarded([](bool) { throw std::runtime_error("boom"); });
    Frames(3);
    EXPECT_TRUE(log.Has("[Velkit - Ads] Error during rewarded end callback: boom"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(ads.IsInterstitialOrRewardedVisible());
}

TEST_F(RewardedAdverts, LoadFailureRetriesAfterTwoSecondsOfGameTime) {
    // With no interstitial unit, the one planned failure hits the rewarded load and the request
    // counts hold no other format's loads.
    config->AndroidInterstitial = "";
    network().FailNextLoads(1);
    AdsManager& ads = StartAds();
    EXPECT_FALSE(ads.IsRewardedAdReady());
    const int loads = network().loadRequests();
    RunFor(1.9);
    EXPECT_EQ(network().loadRequests(), loads);
    // Brings the total to 2.1 seconds, just past the two second retry delay; at 1.9 nothing had
    // been requested yet.
    RunFor(0.2);
    EXPECT_EQ(network().loadRequests(), loads + 1);
    Frames(2);
    EXPECT_TRUE(ads.IsRewardedAdReady());
}

TEST_F(RewardedAdverts, ClosingRestartsTheInterstitialPacingByTheResetRule) {
    struct Case {
        bool configured;
        Override override;
        bool restarts;
    };
    // Without an override the configured value decides. True or False as override wins over the
    // configuration either way.
    for (const Case& c : {Case{false, Override::NoOverride, false}, Case{false, Override::True, true},
                          Case{false, Override::False, false}, Case{true, Override::NoOverride, true},
                          Case{true, Override::True, true}, Case{true, Override::False, false}}) {
        runtime().Reset();
        config->InterstitialInterval = 20;
        config->rewardedResetDelay = c.configured;
        // MakeAdsHub() copies this into the manager it creates, so it has to be set before
        // StartAds().
        rewardedResetDelayOverride = c.override;
        AdsManager& ads = StartAds();
        // Uses up half of the 20 second interval. Afterwards a restarted timer shows nearly 20
        // seconds left and an untouched one about 10, so the two outcomes cannot be confused.
        RunFor(10);
        ads.ShowRewarded(Recorder());
        Frames(3);
        ASSERT_FALSE(ads.IsInterstitialOrRewardedVisible());
        if (c.restarts)
            EXPECT_GT(ads.delayInterstitial(), 19.8f) << c.configured << " " << static_cast<int>(c.override);
        else
            EXPECT_LT(ads.delayInterstitial(), 10.1f) << c.configured << " " << static_cast<int>(c.override);
    }
}

// An opener that only records: nothing leaves the test.
class RecordingOpener : public services::UrlOpener {
protected:
    // The list behind opened() is kept by the base class; this override merely reports success
    // without opening anything.
    bool Open(const std::string&) override { return true; }
};

// Adds a banner unit and replaces the URL opener for the length of a test. The opener put aside in
// SetUp is owned here until TearDown hands it back.
class BannerAndConsent : public testsupport::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        config->AndroidBanner = "banner-unit";
        previousOpener_ = services::UrlOpener::SetCurrent(std::make_unique<RecordingOpener>());
    }
    void TearDown() override {
        services::UrlOpener::SetCurrent(std::move(previousOpener_));
        AdsFixture::TearDown();
    }
    const std::vector<std::string>& opened() { return services::UrlOpener::Current().opened(); }
    // Looks the manager up through the current hub, so it must be called after MakeAdsHub() or
    // StartAds().
    bool backdropShown() { return ZDManager::instance()->adsManager()->iBanner->gameObject().activeSelf(); }

private:
    std::unique_ptr<services::UrlOpener> previousOpener_;
};

TEST_F(BannerAndConsent, BannerShowsAtTheBottomOnceReadyAndEveryLoadCountsAsAShow) {
    network().settings().bannerRefresh = 5;
    // StartAds() would already run frames; creating the hub alone lets the test see the backdrop
    // before the network is ready.
    ZDManager& hub = MakeAdsHub();
    EXPECT_FALSE(backdropShown()) << "hidden until the banner shows";
    Frames(3);
    // Points at the network's own record, so later reads of loads and shown through it see the
    // current state.
    const auto* banner = network().banner("banner-unit");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->position, services::BannerPosition::BottomCenter);
    EXPECT_EQ(banner->placement, "MY_BANNER_PLACEMENT");
    EXPECT_TRUE(banner->shown);
    EXPECT_TRUE(backdropShown());
    EXPECT_NE(network().bannerObject("banner-unit"), nullptr);
    EXPECT_EQ(hub.analyticsManager()->GetEventCount("banner_show"), 1);

    // With a refresh every 5 seconds, loads at about 5 and 10 seconds follow the first one, making
    // three, and each one counts as a show.
    RunFor(10.1);
    EXPECT_EQ(banner->loads, 3);
    EXPECT_EQ(hub.analyticsManager()->GetEventCount("banner_show"), 3);
    EXPECT_EQ(hub.analyticsManager()->adsBanner().size(), 3u);
    EXPECT_EQ(hub.analyticsManager()->adsBanner()[0].ad_unit_id, "banner-unit");

    network().ClickBanner("banner-unit");
    Frames(1);
    EXPECT_EQ(hub.analyticsManager()->GetEventCount("banner_click"), 1);

    hub.adsManager()->HideBanner(true);
    EXPECT_FALSE(banner->shown);
    EXPECT_FALSE(backdropShown());
}

TEST_F(BannerAndConsent, NoBannerWithoutTheSwitchOrTheKey) {
    config->UseBanners = false;
    ZDManager& hub = MakeAdsHub();
    Frames(3);
    EXPECT_EQ(network().banner("banner-unit"), nullptr);
    EXPECT_FALSE(backdropShown());

    runtime().Reset();
    config->UseBanners = true;
    config->AndroidBanner = "";
    ZDManager& keyless = MakeAdsHub();
    Frames(3);
    EXPECT_FALSE(backdropShown());
    // Passing false asks for the banner to be shown. Without a unit key there is none, so the
    // backdrop must stay hidden too.
    keyless.adsManager()->HideBanner(false);
    EXPECT_TRUE(log.Has("[Velkit][CONFIG][Ads] not init"));
    EXPECT_FALSE(backdropShown());
    (void)hub;
}

TEST_F(BannerAndConsent, BackdropColourFollowsTheTransparencyRule) {
    struct Case {
        bool configured;
        Override override;
        float x;
    };
    // The colour is 0 when transparent and 1 otherwise. The override decides if it is set, and the
    // configured value decides if it is not.
    for (const Case& c : {Case{false, Override::NoOverride, 1}, Case{true, Override::NoOverride, 0},
                          Case{true, Override::False, 1}, Case{false, Override::True, 0}}) {
        runtime().Reset();
        engine::FromJson(engine::Json{{"TransparentBannerBackground", c.configured}}, *config);
        AdsManager& ads = StartAds();
        // The colour is checked with no frame in between, so setting the override must recolour
        // the backdrop itself.
        ads.SetBannerTransparencyOverride(c.override);
        EXPECT_EQ(ads.iBanner->color, engine::Vec4(c.x)) << c.configured << " " << static_cast<int>(c.override);
    }
}

TEST_F(BannerAndConsent, ConsentFormInTheGdprRegionPrivacyPageElsewhere) {
    // Keeps the form open until AnswerConsentForm(), so that it can be seen showing.
    network().settings().headlessCloseAfter = -1;
    AdsManager& ads = StartAds();
    ads.DisplayGDPR();
    Frames(1);
    EXPECT_TRUE(network().isConsentFormShowing());
    network().AnswerConsentForm();
    Frames(1);
    EXPECT_TRUE(opened().empty()) << "a completed form opens nothing";

    network().FailNextConsentForms(1);
    ads.DisplayGDPR();
    Frames(1);
    EXPECT_EQ(opened(), std::vector<std::string>{AdsManager::DATA_PRIVACY_URL}) << "a failed form opens the page";

    // An unknown region is treated like one outside the GDPR area: the privacy page opens and no
    // form is requested.
    for (auto geography : {services::ConsentFlowUserGeography::Other, services::ConsentFlowUserGeography::Unknown}) {
        runtime().Reset();
        network().settings().geography = geography;
        AdsManager& elsewhere = StartAds();
        // Taken before the call, as the forms requested earlier in the test may already be in the
        // count.
        const int forms = network().consentFormRequests();
        elsewhere.DisplayGDPR();
        EXPECT_EQ(opened(), std::vector<std::string>{AdsManager::DATA_PRIVACY_URL}) << "at once";
        EXPECT_EQ(network().consentFormRequests(), forms);
    }
}

}  // namespace
