/*
 * Checks rewarded adverts, banners and the consent form of the simulated advert network. SetUp
 * subscribes to the events and starts the network, so each test begins with it ready. Rewarded and
 * banner events go into one ordered list of strings, while consent answers arrive through a
 * callback. Calls are followed by a frame because their results are delivered there, and the
 * banner test runs longer to let its refresh timer fire.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/SimulatedAdMediation.h"
#include "support/RuntimeFixture.h"

namespace {

using RewardTiming = services::SimulatedAdMediation::RewardTiming;

class SimulatedRewardedAndBanner : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        network.OnRewardedAdLoadedEvent.AddListener([this](const std::string&, const services::AdInfo& info) {
            events.push_back("loaded " + info.adFormat);
        });
        network.OnRewardedAdDisplayedEvent.AddListener([this](const std::string&, const services::AdInfo&) { events.push_back("displayed"); });
        network.OnRewardedAdReceivedRewardEvent.AddListener(
            [this](const std::string&, const services::Reward&, const services::AdInfo&) { events.push_back("reward"); });
        network.OnRewardedAdHiddenEvent.AddListener([this](const std::string&, const services::AdInfo&) { events.push_back("hidden"); });
        network.OnRewardedAdFailedToDisplayEvent.AddListener(
            [this](const std::string&, const services::AdError&, const services::AdInfo&) { events.push_back("display failed"); });
        // Of the interstitial events, this is the one recorded. An interstitial that loads
        // therefore leaves no entry in the list.
        network.OnInterstitialHiddenEvent.AddListener([this](const std::string&, const services::AdInfo&) { events.push_back("inter hidden"); });
        network.OnBannerAdLoadedEvent.AddListener([this](const std::string& unit, const services::AdInfo& info) {
            events.push_back("banner " + unit + " " + info.adFormat);
        });
        network.InitializeSdk();
        // One frame is enough for start-up with the default delays, and the loads below likewise
        // finish within a frame.
        Frames(1);
    }

    // Adverts stay open until a test calls Close, and a shown banner loads again after 2 seconds.
    services::SimulatedAdMediation network{{.headlessCloseAfter = -1, .bannerRefresh = 2.0f}};
    std::vector<std::string> events;
};

TEST_F(SimulatedRewardedAndBanner, RewardComesBeforeTheCloseAfterItOrNotAtAll) {
    // Pairs a reward setting with the exact events expected once the advert is closed.
    struct Case {
        RewardTiming timing;
        std::vector<std::string> afterClose;
    };
    for (const Case& c : {Case{RewardTiming::BeforeClose, {"reward", "hidden"}}, Case{RewardTiming::AfterClose, {"hidden", "reward"}},
                          Case{RewardTiming::Never, {"hidden"}}}) {
        // Set before the load and the showing, so the whole life of this advert runs under one
        // timing. The same network serves the three cases in turn.
        network.settings().rewardTiming = c.timing;
        network.LoadRewardedAd("rw");
        Frames(1);
        ASSERT_TRUE(network.IsRewardedAdReady("rw"));
        network.ShowRewardedAd("rw");
        Frames(1);
        EXPECT_TRUE(network.isShowing());
        // Removes the load and display events, leaving what Close brings about. Even a reward that
        // follows the close arrives within the single frame run after it.
        events.clear();
        network.Close();
        Frames(1);
        EXPECT_EQ(events, c.afterClose);
    }
}

TEST_F(SimulatedRewardedAndBanner, RewardedAndInterstitialKeepTheirOwnEvents) {
    network.LoadInterstitial("inter");
    network.LoadRewardedAd("rw");
    Frames(1);
    // Both adverts have loaded, yet a single entry appears: the interstitial load did not raise
    // the rewarded event.
    EXPECT_EQ(events, std::vector<std::string>{"loaded REWARDED"});
    network.ShowInterstitial("inter");
    Frames(1);
    // The rewarded advert is loaded but counts as not ready while the interstitial is up. It is
    // kept, and the display failure further down is what uses it up.
    EXPECT_FALSE(network.IsRewardedAdReady("rw")) << "one advert on screen at a time";
    network.Close();
    Frames(1);
    EXPECT_EQ(events.back(), "inter hidden");
    network.FailNextDisplays(1);
    network.ShowRewardedAd("rw");
    Frames(1);
    EXPECT_EQ(events.back(), "display failed");
    EXPECT_FALSE(network.IsRewardedAdReady("rw")) << "the failed advert is spent";
}

TEST_F(SimulatedRewardedAndBanner, BannerRefreshesUntilMadeAnewAndShowsOnlyWhenAsked) {
    network.CreateBanner("bn", services::BannerPosition::BottomCenter);
    Frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"banner bn BANNER"});
    // Loading does not need a visible banner: the load has been reported although no object exists
    // yet.
    EXPECT_EQ(network.bannerObject("bn"), nullptr) << "hidden until shown";
    network.ShowBanner("bn");
    ASSERT_NE(network.bannerObject("bn"), nullptr);
    // One load at creation and refreshes about 2 and 4 seconds later make three within 4.1
    // seconds.
    RunFor(4.1);
    EXPECT_EQ(network.banner("bn")->loads, 3);

    // Made again: the old refresh stops, the new one starts from its own load.
    network.CreateBanner("bn", services::BannerPosition::TopCenter);
    Frames(1);
    EXPECT_EQ(network.banner("bn")->loads, 1);
    // Shorter than the 2 second refresh, so the new banner still has just its first load.
    RunFor(1.5);
    EXPECT_EQ(network.banner("bn")->loads, 1);
    network.HideBanner("bn");
    Frames(1);
    EXPECT_EQ(network.bannerObject("bn"), nullptr);
}

TEST_F(SimulatedRewardedAndBanner, ConsentFormCompletesOnTheAnswerOrFailsWhenScripted) {
    std::vector<std::string> results;
    // An empty error means that the form completed, recorded as "done"; otherwise the message is
    // kept. The list grows over the whole test, so later checks also confirm the order of the
    // answers.
    auto record = [&](const std::optional<services::AdError>& error) { results.push_back(error ? error->message : "done"); };
    network.ShowConsentFormForExistingUser(record);
    EXPECT_TRUE(network.isConsentFormShowing());
    // A second request while the form is open is refused with an error and leaves the first one
    // waiting for its answer.
    network.ShowConsentFormForExistingUser(record);
    Frames(1);
    EXPECT_EQ(results, std::vector<std::string>{"Consent form already showing"});
    network.AnswerConsentForm();
    Frames(1);
    EXPECT_FALSE(network.isConsentFormShowing());
    // Makes the next request fail by itself, with no call to AnswerConsentForm.
    network.FailNextConsentForms(1);
    network.ShowConsentFormForExistingUser(record);
    Frames(1);
    EXPECT_EQ(results, (std::vector<std::string>{"Consent form already showing", "done", "Consent form failed"}));
}

}  // namespace
