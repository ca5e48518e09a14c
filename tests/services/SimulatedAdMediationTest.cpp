/*
 * Checks the simulated advert network from start-up through loading, showing, clicking and
 * closing. The fixture turns network events into short strings in the order they arrive, and the
 * tests move the clock forward and compare that list. Requests are answered in later frames, so a
 * test runs at least one frame between a call and the event it expects. Loading succeeds only
 * after InitializeSdk and its delay, which is why the tests begin by running 1.1 seconds past it
 * or check the failure without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/graphics/Screen.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "services/SimulatedAdMediation.h"
#include "support/RuntimeFixture.h"

namespace {

class SimulatedNetwork : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        network.OnSdkInitializedEvent.AddListener([this](const services::SdkConfiguration&) { events.push_back("ready"); });
        network.OnInterstitialLoadedEvent.AddListener([this](const std::string&, const services::AdInfo&) { events.push_back("loaded"); });
        // The code is kept in the text because it tells apart the reasons for a failed load, which
        // share this one event.
        network.OnInterstitialLoadFailedEvent.AddListener(
            [this](const std::string&, const services::AdError& e) { events.push_back("load failed " + std::to_string(e.code)); });
        network.OnInterstitialAdFailedToDisplayEvent.AddListener(
            [this](const std::string&, const services::AdError&, const services::AdInfo&) { events.push_back("display failed"); });
        network.OnInterstitialDisplayedEvent.AddListener([this](const std::string&, const services::AdInfo&) { events.push_back("displayed"); });
        network.OnInterstitialClickedEvent.AddListener([this](const std::string&, const services::AdInfo&) { events.push_back("clicked"); });
        network.OnInterstitialHiddenEvent.AddListener([this](const std::string&, const services::AdInfo&) { events.push_back("hidden"); });
        network.OnInterstitialAdRevenuePaidEvent.AddListener([this](const std::string&, const services::AdInfo& info) {
            events.push_back("revenue");
            revenue = info.revenue;
        });
    }

    void PressAt(engine::Vec2 at) {
        // Layout runs first so that the press is tested against current rectangles, even for an
        // advert that has just appeared. Down and Up share pointer 0 and one position, which makes
        // them a click and not a drag.
        engine::UiSystem::Get().Layout();
        engine::UiSystem::Get().HandlePointer({0, engine::PointerEvent::Phase::Down, at});
        engine::UiSystem::Get().HandlePointer({0, engine::PointerEvent::Phase::Up, at});
    }

    // The delays are long enough to look at the state on both sides of them. With -1 the advert
    // stays open without a user, so a test decides when it closes.
    services::SimulatedAdMediation network{{.readyDelay = 1.0f, .loadLatency = 0.5f, .headlessCloseAfter = -1}};
    std::vector<std::string> events;
    double revenue = 0;
};

TEST_F(SimulatedNetwork, BecomesReadyAndLoadsAfterItsDelaysInRealTime) {
    network.InitializeSdk();
    EXPECT_TRUE(events.empty()) << "nothing is raised inside the call";
    // Stops short of the 1 second delay; the next 0.2 brings the total to 1.1 and passes it. The
    // load below is checked the same way, at 0.4 and 0.6 against a latency of 0.5.
    RunFor(0.9);
    EXPECT_FALSE(network.IsInitialized());
    RunFor(0.2);
    ASSERT_EQ(events, std::vector<std::string>{"ready"});

    network.LoadInterstitial("unit");
    RunFor(0.4);
    EXPECT_FALSE(network.IsInterstitialReady("unit"));
    RunFor(0.2);
    EXPECT_TRUE(network.IsInterstitialReady("unit"));
    EXPECT_EQ(events.back(), "loaded");
}

TEST_F(SimulatedNetwork, NoFillAndScriptedFailures) {
    network.LoadInterstitial("unit");
    Frames(1);
    EXPECT_EQ(events.back(), "load failed -5601") << "not started yet";
    network.InitializeSdk();
    RunFor(1.1);

    // Settings are changed on the live network and apply to the next load; a fill rate of 0 makes
    // it fail with 204.
    network.settings().fillRate = 0;
    network.LoadInterstitial("unit");
    RunFor(0.6);
    EXPECT_EQ(events.back(), "load failed 204");

    network.settings().fillRate = 1;
    // Filling is certain again, so the -1 can come only from the script. The count is used up by
    // one load, and the next one succeeds.
    network.FailNextLoads(1);
    network.LoadInterstitial("unit");
    RunFor(0.6);
    EXPECT_EQ(events.back(), "load failed -1");
    network.LoadInterstitial("unit");
    RunFor(0.6);
    ASSERT_TRUE(network.IsInterstitialReady("unit"));

    network.FailNextDisplays(1);
    network.ShowInterstitial("unit");
    Frames(1);
    EXPECT_EQ(events.back(), "display failed");
    EXPECT_FALSE(network.isShowing());
    EXPECT_FALSE(network.IsInterstitialReady("unit")) << "the failed advert is spent";
}

TEST_F(SimulatedNetwork, HouseAdvertCoversTheScreenUntilItsCloseButton) {
    // Makes (312, 672), pressed below, the exact centre of the screen.
    engine::Screen::SetSize(624, 1344);
    network.InitializeSdk();
    RunFor(1.1);
    network.LoadInterstitial("unit");
    RunFor(0.6);
    // Drops the start-up and load events, so that the comparison below covers the showing alone.
    events.clear();
    network.ShowInterstitial("unit");
    ASSERT_TRUE(network.isShowing());
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue"}));
    EXPECT_GT(revenue, 0);

    // A touch on the advert is a click; the close button ends it.
    PressAt({312, 672});
    Frames(1);
    EXPECT_EQ(events.back(), "clicked");
    // Still present after the click: a click is reported but does not close the advert.
    engine::GameObject* advert = network.advertObject();
    ASSERT_NE(advert, nullptr);
    auto* close = advert->transform().Find("Close")->gameObject().GetComponent<engine::RectTransform>();
    PressAt(close->WorldCenter());
    Frames(1);
    EXPECT_FALSE(network.isShowing());
    EXPECT_EQ(events.back(), "hidden");
    EXPECT_EQ(network.advertObject(), nullptr);
}

TEST_F(SimulatedNetwork, HeadlessAdvertClosesItselfAfterItsTime) {
    // Closing by itself is tested for headless runs, so the test first makes sure that it is one.
    ASSERT_TRUE(engine::Application::isHeadless());
    network.settings().headlessCloseAfter = 2;
    network.InitializeSdk();
    RunFor(1.1);
    network.LoadInterstitial("unit");
    RunFor(0.6);
    network.ShowInterstitial("unit");
    // At 1.9 of the 2 seconds the advert is still up; the next 0.2 carries it past its time.
    RunFor(1.9);
    EXPECT_TRUE(network.isShowing());
    RunFor(0.2);
    EXPECT_FALSE(network.isShowing());
    EXPECT_EQ(events.back(), "hidden");
}

}  // namespace
