/*
 * Checks how the hub's MmpManager drives the attribution service through AttributionSdkManager, by
 * reading back the calls that the service recorded. Make builds the hub with the attribution
 * layer, and any configuration or prepared deep-link answer must be set before the service starts.
 * The service starts on Init or on a resume from pause, whichever comes first, and only once. The
 * deep-link answer arrives on a later frame and fills a record that the analytics session copies.
 */
#include "velkit/Mmp/AttributionSdkManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "services/Attribution.h"
#include "velkit/HubFixture.h"
#include "velkit/Mmp/MmpManager.h"

namespace {

using services::Attribution;

// The hub with the attribution layer as the template has it: the manager listing the service manager.
class AttributionLayer : public testsupport::HubFixture {
protected:
    void TearDown() override {
        // The paused state belongs to the application and not to the hub, so it is cleared here to
        // keep it from reaching the next test.
        engine::Application::SetPaused(false);
        HubFixture::TearDown();
    }
    ZDManager& Make() {
        // Must be set before StartHub, which builds the hub according to it.
        templateAttribution = true;
        return StartHub();
    }
    MmpManager& mmp() { return *ZDManager::instance()->mmpManager(); }
    AttributionSdkManager& sdk() { return *mmp().attributionSdkManager.Get(); }
};

TEST_F(AttributionLayer, EventsBeforeTheStartAreDroppedAndTheServiceStartsOnce) {
    engine::BuildKind::SetTestBuild(true);
    Make();
    // Sent before Init, this event is dropped and not queued: the event list at the end holds
    // "20_game_launch" alone.
    mmp().SendEvent("3_level_reached");
    EXPECT_TRUE(Attribution::Recorded().empty());
    int raised = 0;
    mmp().OnMmpsInit.AddListener([&] {
        ++raised;
        EXPECT_TRUE(sdk().started()) << "subscribers run after the services started";
    });
    mmp().Init();
    // A second Init raises OnMmpsInit again but does not start the service again, as the single
    // "instance" call below shows.
    mmp().Init();
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(mmp().IsInit());
    mmp().SendEvent("20_game_launch");
    mmp().SetConsent(false);
    mmp().SetConsent(true);
    EXPECT_EQ(Attribution::Values("instance"), std::vector<std::string>{AttributionSdkManager::API_KEY});
    EXPECT_EQ(Attribution::Values("customer_user_id"),
              std::vector<std::string>{ZDManager::instance()->requestManager()->GetDeviceKey()});
    std::vector<std::string> order;
    for (const auto& call : Attribution::Recorded()) order.push_back(call.what);
    // The user id is set before connecting, and the deep-link and impression hooks follow the
    // connection. The two consent calls end up as opt_out and then opt_in.
    EXPECT_EQ(order, (std::vector<std::string>{"instance", "customer_user_id", "connect", "deeplink", "impressions", "event",
                                               "opt_out", "opt_in"}));
    EXPECT_EQ(Attribution::Values("event"), std::vector<std::string>{"20_game_launch"});
    EXPECT_TRUE(log.Has("[Attribution] event 20_game_launch")) << "a test build shows what the service took";
}

TEST_F(AttributionLayer, TheDeepLinkAnswerFillsTheRecordOnALaterFrame) {
    // The flags are compared with "true" regardless of case, so "True" sets its field and "1" does
    // not. The key "unknown" matches no field.
    Attribution::SetDeeplinkAnswer({{"ad_network", "meadow-ads"},
                                    {"campaign_name", "spring"},
                                    {"clicked_tenjin_link", "True"},
                                    {"is_first_session", "1"},
                                    {"unknown", "x"}});
    Make();
    sdk().attributionData.referrer = "kept";
    mmp().Init();
    // Init only asks for the answer. The record stays unfilled until a frame has run.
    EXPECT_FALSE(sdk().attributionData.is_init);
    Frames(1);
    const AnalyticsManager::AttributionData& data = sdk().attributionData;
    EXPECT_TRUE(data.is_init);
    EXPECT_EQ(data.ad_network, "meadow-ads");
    EXPECT_EQ(data.campaign_name, "spring");
    EXPECT_EQ(data.referrer, "kept") << "a key the answer lacks leaves its field";
    EXPECT_EQ(data.campaign_id, std::nullopt);
    EXPECT_TRUE(data.clicked_tenjin_link);
    EXPECT_FALSE(data.is_first_session) << "\"1\" is not \"true\"";
    // The session takes the record afresh whenever it is reached.
    AnalyticsManager& analytics = *ZDManager::instance()->analyticsManager();
    analytics.AddEvent("any", 1);
    EXPECT_EQ(analytics.session()->tenjin.ad_network, "meadow-ads");
}

TEST_F(AttributionLayer, AResumeStartsTheServiceBeforeTheMediationIsReady) {
    Make();
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_TRUE(sdk().started());
    // The resume has already started the service, so this Init must not create a second instance.
    mmp().Init();
    EXPECT_EQ(Attribution::Values("instance").size(), 1u);
}

TEST_F(AttributionLayer, WithTheSwitchOffNothingIsListed) {
    config->MmpAttribution = false;
    Make();
    int raised = 0;
    mmp().OnMmpsInit.AddListener([&] { ++raised; });
    mmp().Init();
    mmp().SendEvent("3_level_reached");
    // The event is raised even with no service listed, so subscribers waiting for it are not held
    // up.
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(sdk().started());
    EXPECT_TRUE(Attribution::Recorded().empty());
}

TEST_F(AttributionLayer, AdvertCountsMapToTheirBuckets) {
    Make();
    // Interstitials step up at 1, 5, 10, 15, 20, 25 and 50 adverts, giving 1 to 7. Rewards rise by
    // 8 at 1, 2, 3, 5, 10, 15 and 20, and stay at 56 from there: a count of 9 gives 2 and 32.
    const struct {
        int count, inters, rewards;
    } cases[] = {{0, 0, 0},  {1, 1, 8},   {2, 1, 16},  {3, 1, 24},  {4, 1, 24},  {5, 2, 32},  {9, 2, 32},
                 {10, 3, 40}, {14, 3, 40}, {15, 4, 48}, {19, 4, 48}, {20, 5, 56}, {24, 5, 56}, {25, 6, 56},
                 {49, 6, 56}, {50, 7, 56}, {400, 7, 56}};
    for (const auto& c : cases) {
        store().SetInt(ZDDataManager::INTERSTITIALS_NB + "1", c.count);
        store().SetInt(ZDDataManager::REWARDEDS_NB + "1", c.count);
        EXPECT_EQ(sdk().GetInters(), c.inters) << c.count;
        EXPECT_EQ(sdk().GetRewards(), c.rewards) << c.count;
    }
}

}  // namespace
