/*
 * Builds a hub holding the social and analytics managers, steps it frame by frame, and checks what
 * the social SDK recorded, what was logged and what became of the time scale. Configuration and a
 * forced SDK failure have to be set before Make, because the SDK start is requested while the
 * managers are being created. Later results, such as the app activation and the analytics switch,
 * need further frames. The time scale and the SDK record are static state reached by tests and
 * managers alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "services/AnalyticsEvents.h"
#include "services/SocialSdk.h"
#include "velkit/AnalyticsSdkManager.h"
#include "velkit/HubFixture.h"
#include "velkit/SocialManager.h"

namespace {

using services::SocialSdk;

class ServiceStarters : public testsupport::HubFixture {
protected:
    void TearDown() override {
        // The scale is global and tests here leave it at 0.5 or 1, so it is put back before the
        // hub goes.
        engine::Time::SetTimeScale(1);
        HubFixture::TearDown();
    }
    ZDManager& Make() {
        moreManagers = [](engine::GameObject& go) {
            go.AddComponent<SocialManager>();
            go.AddComponent<AnalyticsSdkManager>();
        };
        return *MakeHub();
    }
};

TEST_F(ServiceStarters, WithoutASocialIdTheWarningIsWrittenAndTheSdkLeftAlone) {
    ZDManager& hub = Make();
    Frames(2);
    EXPECT_EQ(log.Count("[Velkit][CONFIG][Facebook] not init", engine::LogLevel::Warning), 1);
    EXPECT_EQ(hub.socialManager()->isEnable(), false);
    EXPECT_NE(hub.pushNotificationManager(), nullptr);
    EXPECT_TRUE(SocialSdk::Recorded().empty());
    // 0.5 is neither the 0 nor the 1 that the SDK's screens set, so a write by either callback
    // would show.
    engine::Time::SetTimeScale(0.5f);
    hub.socialManager()->OnHideGame(false);
    hub.socialManager()->InitCallback();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(SocialSdk::Recorded().empty());
}

TEST_F(ServiceStarters, WithASocialIdTheSdkStartsAndItsScreensFreezeTheGame) {
    config->SocialAppId = "1234567890";
    ZDManager& hub = Make();
    EXPECT_EQ(SocialSdk::Recorded(), std::vector<std::string>{"init"});
    Frames(2);
    EXPECT_EQ(SocialSdk::Recorded(), (std::vector<std::string>{"init", "activate_app"}));
    EXPECT_FALSE(log.Has("[Facebook] not init"));
    // Its screens cover the game while an advert holds the time scale at 0, then uncover it.
    engine::Time::SetTimeScale(0);
    // The argument says whether the game is visible: false gives scale 0, true gives 1, whatever
    // held before.
    SocialSdk::HideGame(false);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    SocialSdk::HideGame(true);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_NE(hub.socialManager(), nullptr);
}

TEST_F(ServiceStarters, AFailedSocialStartIsLoggedAndAnAlreadyStartedSdkIsNotStartedAgain) {
    config->SocialAppId = "1234567890";
    // Armed before Make, which already makes the start request. The failed start leaves "init"
    // without "activate_app".
    SocialSdk::FailNextInit();
    Make();
    Frames(2);
    EXPECT_TRUE(log.Has("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(SocialSdk::Recorded(), std::vector<std::string>{"init"});

    // A fresh world whose SDK some other code has started already.
    runtime().Reset();
    SocialSdk::Init({}, {});
    Frames(1);
    Make();
    // The single "init" comes from the direct call above; the manager adds just the activation,
    // already during Make.
    EXPECT_EQ(SocialSdk::Recorded(), (std::vector<std::string>{"init", "activate_app"}));
}

TEST_F(ServiceStarters, AnalyticsCollectionIsSwitchedOnOnceTheDependencyCheckCompletes) {
    Make();
    Frames(1);
    EXPECT_FALSE(services::AnalyticsEvents::analyticsCollectionEnabled()) << "the check completes on a later frame";
    Frames(1);
    EXPECT_TRUE(services::AnalyticsEvents::analyticsCollectionEnabled());
}

}  // namespace
