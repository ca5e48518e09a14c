#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace services {

// What the mediation service reports of one advert.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;
};

struct AdError {
    int code = 0;
    std::string message;
};

// What a rewarded advert grants.
struct Reward {
    std::string label;
    int amount = 0;
};

// Where a banner stands on the screen.
enum class BannerPosition { TopCenter, BottomCenter };

// Where the consent flow places the player.
enum class ConsentFlowUserGeography { Unknown, Gdpr, Other };

// The service's configuration, as it reports it when it becomes ready.
struct SdkConfiguration {
    std::string countryCode;
    ConsentFlowUserGeography consentFlowUserGeography = ConsentFlowUserGeography::Unknown;
};

// The ad mediation service a phone build links. Every event is raised on the main thread, never inside
// the call that caused it.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;

    // Interstitial events; each carries the unit key.
    engine::Event<const std::string&, const AdInfo&> OnInterstitialLoadedEvent;
    engine::Event<const std::string&, const AdError&> OnInterstitialLoadFailedEvent;
    engine::Event<const std::string&, const AdError&, const AdInfo&> OnInterstitialAdFailedToDisplayEvent;
    engine::Event<const std::string&, const AdInfo&> OnInterstitialHiddenEvent;
    engine::Event<const std::string&, const AdInfo&> OnInterstitialDisplayedEvent;
    engine::Event<const std::string&, const AdInfo&> OnInterstitialClickedEvent;
    engine::Event<const std::string&, const AdInfo&> OnInterstitialAdRevenuePaidEvent;

    // Rewarded events; each carries the unit key.
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    engine::Event<const std::string&, const AdError&> OnRewardedAdLoadFailedEvent;
    engine::Event<const std::string&, const AdError&, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    engine::Event<const std::string&, const Reward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;
    engine::Event<const std::string&, const AdInfo&> OnRewardedAdRevenuePaidEvent;

    // Banner events; a banner refreshes on its own and every new creative is one load.
    engine::Event<const std::string&, const AdInfo&> OnBannerAdLoadedEvent;
    engine::Event<const std::string&, const AdError&> OnBannerAdLoadFailedEvent;
    engine::Event<const std::string&, const AdInfo&> OnBannerAdClickedEvent;
    engine::Event<const std::string&, const AdInfo&> OnBannerAdRevenuePaidEvent;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    // Starts the service; OnSdkInitializedEvent follows once it is ready.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual SdkConfiguration GetSdkConfiguration() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitIdentifier) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitIdentifier) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitIdentifier) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitIdentifier) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitIdentifier) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitIdentifier) = 0;

    // A banner of the unit at a place on the screen; hidden until ShowBanner. It starts loading at once.
    virtual void CreateBanner(const std::string& adUnitIdentifier, BannerPosition position) = 0;
    virtual void SetBannerPlacement(const std::string& adUnitIdentifier, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& adUnitIdentifier) = 0;
    virtual void HideBanner(const std::string& adUnitIdentifier) = 0;

    // The consent form for a player who has used the game before; `onCompleted` gets the error, or none
    // when the form completed.
    virtual void ShowConsentFormForExistingUser(std::function<void(const std::optional<AdError>&)> onCompleted) = 0;

    // The service's own debugger screen (networks, units and their state), for testers.
    virtual void ShowMediationDebugger() = 0;

    // The process's service: a simulated network with its default settings until someone installs another.
    static AdMediation& Current();
    // Makes `mediation` current and hands back the one it replaces; null restores the default.
    static std::unique_ptr<AdMediation> SetCurrent(std::unique_ptr<AdMediation> mediation);
};

}  // namespace services
