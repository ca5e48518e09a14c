#pragma once

#include <functional>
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
// Rewarded adverts are shown on request and say whether the reward was earned; the banner stays at the
// bottom of the screen once the service is ready; DisplayGDPR shows the consent form or the privacy page.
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

    // The privacy-policy page.
    static inline const std::string DATA_PRIVACY_URL = "https://kartrace.example/privacy";
    // The banner's placement name.
    static inline const std::string BANNER_PLACEMENT = "MY_BANNER_PLACEMENT";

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

    // Shows a rewarded advert when one is ready; otherwise calls `action` with false at once. `action` is
    // called once per request: true exactly when the reward came before the advert closed. Returns whether
    // one was ready.
    bool ShowRewarded(std::function<void(bool)> action);
    bool IsRewardedAdReady() const;
    bool IsRewardBasedVideo() const { return IsRewardedAdReady(); }
    void LoadRewardedAd();
    bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }

    // Hides (true) or shows (false) the banner and its backdrop.
    void HideBanner(bool hide);
    BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
    void SetBannerTransparencyOverride(BooleanOverride value);
    // Colours the banner backdrop: transparent or opaque white.
    void SetBannerTransparency();

    // The consent form for players in the GDPR region, the privacy-policy page for everyone else.
    void DisplayGDPR();
    std::string GetAppTrackingStatus() const { return ""; }
    // Hooks for a second advert network.
    void InitSecondaryNetwork() {}
    void RequestSecondaryBanner() {}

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
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void CreateMediationBanner();
    void _ShowInterstitial();

    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const services::AdError& error);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnitId, const services::AdError& error);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId);
    void OnInterstitialClickedEvent(const std::string& adUnitId);
    void OnInterstitialHiddenEvent(const std::string& adUnitId);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    // What a closed advert and a failed display both end with.
    void EndInterstitial();

    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const services::AdError& error);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const services::AdError& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    // Gives back the time scale and the music and answers the request with `rewarded`, once.
    void EndRewarded(bool rewarded);
    // After a rewarded advert closed: restarts the interstitial pacing when the reset rule applies.
    void ApplyRewardedPacing();
    void OnBannerAdClickedEvent(const std::string& adUnitId);
    void OnBannerAdLoadedEvent(const std::string& adUnitId);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo);
    void SetOverlay(bool visible);
    void PauseMusic();
    void UnPauseMusic();

    bool _rewardedVisible = false;
    bool _interstitialVisible = false;
    std::function<void(bool)> _aRewarded;
    engine::Action<> _aInterstitial;
    bool _finishRewarded = false;
    float _delayInterstitial = 0;
    BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _canDisplayInterstitial = false;
    services::SdkConfiguration _sdkConfiguration;
    float _onDisplayTimeScale = 0;
    // Whether the time scale is held for an advert now, so it is given back once only.
    bool _timeScaleHeld = false;
    std::map<std::string, double> _tooSmallRevenuesAF;
};
