#pragma once

#include <memory>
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

    // The process's service: a simulated network with its default settings until someone installs another.
    static AdMediation& Current();
    // Makes `mediation` current and hands back the one it replaces; null restores the default.
    static std::unique_ptr<AdMediation> SetCurrent(std::unique_ptr<AdMediation> mediation);
};

}  // namespace services
