#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "services/AdMediation.h"
#include "velkit/AnalyticsManager.h"
#include "velkit/BaseManager.h"

namespace engine {
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// The service library's advert manager: starts the ad mediation service, sets up the advert formats once
// it is ready, and shows full-screen adverts between screens at paced moments. The pacing timer runs in
// real time; while an advert is on screen the game is frozen (time scale 0) and the music paused.
class AdsManager : public BaseManager {
public:
    enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

    static void Reflect(engine::TypeBuilder<AdsManager>& type);

    // Set in the hub template.
    engine::Ref<engine::UiImage> iInterstitial;
    engine::Ref<engine::UiImage> iBanner;
    // Replaces the configured interval when 0 or more (the debug window writes it).
    float delayInterstitialOverride = -1;
    BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;

    // Shows an interstitial when one is allowed and ready. `action` runs after it closes, or at once when
    // none shows; true when one is going to show. A `delay` of 0 or more shows the overlay from now on; a
    // positive one waits that long in game time before the advert. `force` skips the pacing timer only.
    bool ShowInterstitial(engine::Action<> action, float delay, bool force);
    bool IsInterstitialAdReady(bool ignoreDelay) const;
    bool IsInterstitial(bool ignoreDelay) const;
    float GetInterstitialDelay() const;
    bool ShouldUseFirstInterDelay() const;
    void ResetInterstitialDelay();
    float delayInterstitial() const { return _delayInterstitial; }
    void LoadInterstitial();
    void TimeScaleOff();
    void TimeScaleOn();

    std::string GetInterstitialKey() const;
    std::string GetRewardedKey() const;
    std::string GetBannerKey() const;

    // "[Velkit - Ads] " followed by the message, as an error.
    static void DebugLogError(const std::string& message = "");

    // Revenue of an impression: the session's advert record, and the "ad_impression" event (small amounts
    // wait in a persisted accumulator until their sum reaches the threshold).
    AnalyticsManager::AdData OnAdRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    void OnAdRevenuePaidEventAnalytics(const std::string& adUnitId, const services::AdInfo& adInfo);

    static constexpr double kRevenueThreshold = 0.0001;

protected:
    void Awake() override;
    void Update() override;

private:
    services::AdMediation& mediation() const;
    void InitMediation();
    void OnSdkInitializedEvent(const services::SdkConfiguration& sdkConfiguration);
    void InitAds();
    void InitializeInterstitialAds();
    void _ShowInterstitial();

    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const services::AdError& error);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnitId, const services::AdError& error);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId);
    void OnInterstitialClickedEvent(const std::string& adUnitId);
    void OnInterstitialHiddenEvent(const std::string& adUnitId);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    // What a closed advert and a failed display both end with.
    void EndInterstitial();
    void SetOverlay(bool visible);
    void PauseMusic();
    void UnPauseMusic();

    bool _interstitialVisible = false;
    engine::Action<> _aInterstitial;
    float _delayInterstitial = 0;
    bool _isEnableInterstitial = false;
    bool _canDisplayInterstitial = false;
    services::SdkConfiguration _sdkConfiguration;
    float _onDisplayTimeScale = 0;
    // Whether the time scale is held for an advert now, so it is given back once only.
    bool _timeScaleHeld = false;
    std::map<std::string, double> _tooSmallRevenuesAF;
};
