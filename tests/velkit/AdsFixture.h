#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/data/DataDirectory.h"
#include "engine/data/TempDirectory.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "services/SimulatedAdMediation.h"
#include "velkit/AdsManager.h"
#include "velkit/HubFixture.h"

namespace testsupport {

// The hub with its advert manager over a simulated network of its own (ready, filled and closed on the
// next frame unless a test says otherwise), with the interstitial overlay and banner backdrop images the
// hub template has.
class AdsFixture : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The device key is kept in the data directory: keep it out of the user's.
        previousDataDir_ = engine::DataDirectory::Path();
        dataDir_.emplace();
        engine::DataDirectory::Set(dataDir_->path());
        config->AndroidInterstitial = "inter-unit";
        auto network = std::make_unique<services::SimulatedAdMediation>();
        network_ = network.get();
        previous_ = services::AdMediation::SetCurrent(std::move(network));
    }
    void TearDown() override {
        HubFixture::TearDown();
        services::AdMediation::SetCurrent(std::move(previous_));
        engine::DataDirectory::Set(previousDataDir_);
        dataDir_.reset();
    }

    services::SimulatedAdMediation& network() { return *network_; }

    // The hub object with the advert manager beside the other managers, created in one batch.
    ZDManager& MakeAdsHub() {
        moreManagers = [this](engine::GameObject& go) {
            engine::GameObject& overlay = engine::GameObject::Create("Interstitial", &go.transform());
            overlay.AddComponent<engine::RectTransform>();
            engine::GameObject& backdrop = engine::GameObject::Create("Banner", &go.transform());
            backdrop.AddComponent<engine::RectTransform>();
            AdsManager& ads = go.AddComponent<AdsManager>();
            ads.iInterstitial = &overlay.AddComponent<engine::UiImage>();
            ads.iBanner = &backdrop.AddComponent<engine::UiImage>();
            ads.rewardedResetDelayOverride = rewardedResetDelayOverride;
            ads.delayInterstitialOverride = overrideDelay;
        };
        return *MakeHub();
    }

    // The hub started and its advert ready to show (the network ready, the first advert loaded).
    AdsManager& StartAds() {
        ZDManager& hub = MakeAdsHub();
        Frames(3);
        return *hub.adsManager();
    }

    bool overlayShown() {
        AdsManager* ads = ZDManager::instance()->adsManager();
        return ads->iInterstitial && ads->iInterstitial->gameObject().activeSelf();
    }

    float overrideDelay = -1;
    AdsManager::BooleanOverride rewardedResetDelayOverride = AdsManager::BooleanOverride::NoOverride;

private:
    services::SimulatedAdMediation* network_ = nullptr;
    std::unique_ptr<services::AdMediation> previous_;
    std::filesystem::path previousDataDir_;
    std::optional<enginetest::TempDirectory> dataDir_;
};

}  // namespace testsupport
