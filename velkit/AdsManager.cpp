#include "velkit/AdsManager.h"

#include <exception>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "services/AnalyticsEvents.h"
#include "velkit/Mmp/MmpManager.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(AdsManager, -10);

void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& type) {
    engine::DeclareFields(type, engine::Field("iInterstitial", &AdsManager::iInterstitial),
                          engine::Field("iBanner", &AdsManager::iBanner),
                          engine::Field("delayInterstitialOverride", &AdsManager::delayInterstitialOverride),
                          engine::Field("rewardedResetDelayOverride", &AdsManager::rewardedResetDelayOverride));
    type.Method("LoadInterstitial", &AdsManager::LoadInterstitial);
    type.Method("_ShowInterstitial", &AdsManager::_ShowInterstitial);
}

namespace {
const ZDConfig& Config() {
    static const ZDConfig empty;
    ZDManager* hub = BaseManager::zdManager();
    return hub && hub->zdConfig ? *hub->zdConfig : empty;
}
}  // namespace

services::AdMediation& AdsManager::mediation() const { return services::AdMediation::Current(); }

std::string AdsManager::GetInterstitialKey() const { return Config().AndroidInterstitial; }
std::string AdsManager::GetRewardedKey() const { return Config().AndroidRewarded; }
std::string AdsManager::GetBannerKey() const { return Config().AndroidBanner; }

void AdsManager::DebugLogError(const std::string& message) { engine::Log::Error("[Velkit - Ads] " + message); }

void AdsManager::Awake() {
    RequireHub()._adsManager = this;
    if (iBanner) iBanner->gameObject().SetActive(false);
    if (iInterstitial) iInterstitial->gameObject().SetActive(false);
    if (!GetInterstitialKey().empty() || !GetRewardedKey().empty() || !GetBannerKey().empty()) {
        InitMediation();
    } else {
        ZDConfig::LogWarning("[Ads] not init");
    }
}

void AdsManager::InitMediation() {
    services::AdMediation& ads = mediation();
    engine::Ref<AdsManager> self(this);
    ads.OnSdkInitializedEvent.AddListener([self](const services::SdkConfiguration& configuration) {
        if (AdsManager* m = self.Get()) m->OnSdkInitializedEvent(configuration);
    });
    ads.SetUserId(Config().deviceKey());
    const bool verbose = HasFlag(Config().activeLogs, ZDLogCategories::AdMediation);
    ads.SetVerboseLogging(verbose);
    ads.SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
    ads.InitializeSdk();
}

void AdsManager::OnSdkInitializedEvent(const services::SdkConfiguration& sdkConfiguration) {
    _sdkConfiguration = sdkConfiguration;
    if (MmpManager* mmp = RequireHub().mmpManager()) mmp->Init();
    InitAds();
}

void AdsManager::InitAds() {
    // The persisted form reads as an empty dictionary when absent or unreadable.
    if (ZDDataManager* data = RequireHub().dataManager()) _tooSmallRevenuesAF = data->GetAshfallRevenue();
    InitializeInterstitialAds();
}

void AdsManager::InitializeInterstitialAds() {
    if (GetInterstitialKey().empty()) return;
    _isEnableInterstitial = true;
    _delayInterstitial = GetInterstitialDelay();

    services::AdMediation& ads = mediation();
    engine::Ref<AdsManager> self(this);
    ads.OnInterstitialLoadedEvent.AddListener([](const std::string&, const services::AdInfo&) {});
    ads.OnInterstitialLoadFailedEvent.AddListener([self](const std::string& unit, const services::AdError& error) {
        if (AdsManager* m = self.Get()) m->OnInterstitialLoadFailedEvent(unit, error);
    });
    ads.OnInterstitialAdFailedToDisplayEvent.AddListener(
        [self](const std::string& unit, const services::AdError& error, const services::AdInfo&) {
            if (AdsManager* m = self.Get()) m->OnInterstitialDisplayFailedEvent(unit, error);
        });
    ads.OnInterstitialHiddenEvent.AddListener([self](const std::string& unit, const services::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnInterstitialHiddenEvent(unit);
    });
    ads.OnInterstitialDisplayedEvent.AddListener([self](const std::string& unit, const services::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnInterstitialDisplayedEvent(unit);
    });
    ads.OnInterstitialClickedEvent.AddListener([self](const std::string& unit, const services::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnInterstitialClickedEvent(unit);
    });
    ads.OnInterstitialAdRevenuePaidEvent.AddListener([self](const std::string& unit, const services::AdInfo& info) {
        if (AdsManager* m = self.Get()) m->OnInterstitialRevenuePaidEvent(unit, info);
    });
    ads.OnInterstitialAdRevenuePaidEvent.AddListener([self](const std::string& unit, const services::AdInfo& info) {
        if (AdsManager* m = self.Get()) m->OnAdRevenuePaidEventAnalytics(unit, info);
    });
    LoadInterstitial();
}

void AdsManager::Update() {
    // Real time: the timer runs on while an advert holds the time scale at 0.
    if (_delayInterstitial > 0) _delayInterstitial -= engine::Time::unscaledDeltaTime();
}

float AdsManager::GetInterstitialDelay() const {
    if (ShouldUseFirstInterDelay()) return Config().firstInterstitialDelay;
    if (delayInterstitialOverride >= 0) return delayInterstitialOverride;
    return Config().InterstitialInterval;
}

bool AdsManager::ShouldUseFirstInterDelay() const {
    const ZDConfig& config = Config();
    ZDManager& hub = RequireHub();
    ZDDataManager* data = hub.dataManager();
    return hub.IsFirstTimeAppLaunched() && data && data->GetInterstitialsNb() == 0 && config.useCustomFirstInterDelay &&
           config.firstInterstitialDelay > 0;
}

void AdsManager::ResetInterstitialDelay() { _delayInterstitial = GetInterstitialDelay(); }

bool AdsManager::IsInterstitialAdReady(bool ignoreDelay) const {
    return _isEnableInterstitial && (_delayInterstitial <= 0 || ignoreDelay) &&
           mediation().IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::IsInterstitial(bool ignoreDelay) const {
    return _canDisplayInterstitial && IsInterstitialAdReady(ignoreDelay);
}

void AdsManager::LoadInterstitial() { mediation().LoadInterstitial(GetInterstitialKey()); }

bool AdsManager::ShowInterstitial(engine::Action<> action, float delay, bool force) {
    if (_canDisplayInterstitial && IsInterstitialAdReady(force)) {
        SetOverlay(delay >= 0);
        PauseMusic();
        _aInterstitial = std::move(action);
        if (delay > 0) {
            Invoke("_ShowInterstitial", delay);
        } else {
            _ShowInterstitial();
        }
        return true;
    }
    // The first request of every run only arms the manager.
    _canDisplayInterstitial = true;
    if (action) action();
    return false;
}

void AdsManager::_ShowInterstitial() { mediation().ShowInterstitial(GetInterstitialKey()); }

void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, const services::AdError&) {
    Invoke("LoadInterstitial", 2.0f);
}

void AdsManager::OnInterstitialDisplayFailedEvent(const std::string&, const services::AdError&) {
    LoadInterstitial();
    // The service reports no close after a failed display: the request ends here, as a closed advert's
    // does, so the caller's navigation runs and the music comes back.
    EndInterstitial();
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&) {
    _interstitialVisible = true;
    TimeScaleOff();
    ZDManager& hub = RequireHub();
    if (AnalyticsManager* analytics = hub.analyticsManager()) analytics->InterstitialShow();
    if (ZDDataManager* data = hub.dataManager()) data->IncrementInterstitialsNb();
}

void AdsManager::OnInterstitialClickedEvent(const std::string&) {
    if (AnalyticsManager* analytics = RequireHub().analyticsManager()) analytics->InterstitialClick();
}

void AdsManager::OnInterstitialHiddenEvent(const std::string&) {
    _interstitialVisible = false;
    TimeScaleOn();
    LoadInterstitial();
    EndInterstitial();
}

void AdsManager::EndInterstitial() {
    _interstitialVisible = false;
    TimeScaleOn();
    UnPauseMusic();
    SetOverlay(false);
    // Taken out before it runs: a second close (or a close after a failed display) never runs it again.
    engine::Action<> action = std::move(_aInterstitial);
    _aInterstitial = nullptr;
    if (action) {
        try {
            action();
        } catch (const std::exception& e) {
            DebugLogError(std::string("Error during interstitial end callback: ") + e.what());
        } catch (...) {
            DebugLogError("Error during interstitial end callback: unknown exception");
        }
    }
    _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo) {
    const AnalyticsManager::AdData record = OnAdRevenuePaidEvent(adUnitId, adInfo);
    if (AnalyticsManager* analytics = RequireHub().analyticsManager()) analytics->AddInterstitialAdData(record);
}

void AdsManager::SetOverlay(bool visible) {
    if (iInterstitial) iInterstitial->gameObject().SetActive(visible);
}

void AdsManager::TimeScaleOff() {
    if (!Config().PauseGameDuringAd()) return;
    _onDisplayTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    _timeScaleHeld = true;
}

void AdsManager::TimeScaleOn() {
    // Only what was taken is given back: an advert that never displayed leaves the time scale alone.
    if (!Config().PauseGameDuringAd() || !_timeScaleHeld) return;
    engine::Time::SetTimeScale(_onDisplayTimeScale);
    _timeScaleHeld = false;
}

void AdsManager::PauseMusic() {
    if (SoundManager* sound = RequireHub().soundManager()) sound->PauseMusic();
}

void AdsManager::UnPauseMusic() {
    if (SoundManager* sound = RequireHub().soundManager()) sound->UnPauseMusic();
}

AnalyticsManager::AdData AdsManager::OnAdRevenuePaidEvent(const std::string&, const services::AdInfo& adInfo) {
    AnalyticsManager::AdData data;
    data.revenue = static_cast<float>(adInfo.revenue);
    data.country_code = mediation().GetSdkConfiguration().countryCode;
    data.network_name = adInfo.networkName;
    data.ad_unit_id = adInfo.adUnitIdentifier;
    data.network_placement = adInfo.networkPlacement;
    data.placement = adInfo.placement;
    data.creative_id = adInfo.creativeIdentifier;
    return data;
}

void AdsManager::OnAdRevenuePaidEventAnalytics(const std::string&, const services::AdInfo& adInfo) {
    ZDDataManager* data = RequireHub().dataManager();
    const std::string key = adInfo.adFormat + adInfo.networkName + mediation().GetSdkConfiguration().countryCode;
    double value = adInfo.revenue;
    const auto persist = [&] {
        if (data) data->SetAshfallRevenue(_tooSmallRevenuesAF);
    };
    if (const auto it = _tooSmallRevenuesAF.find(key); it != _tooSmallRevenuesAF.end()) {
        value += it->second;
        if (value < kRevenueThreshold) {
            it->second = value;
            persist();
            return;
        }
        _tooSmallRevenuesAF.erase(it);
    } else if (value < kRevenueThreshold) {
        _tooSmallRevenuesAF[key] = value;
        persist();
        return;
    }
    services::AnalyticsEvents::LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                          {"ad_source", adInfo.networkName},
                                                          {"ad_unit_name", adInfo.adUnitIdentifier},
                                                          {"ad_format", adInfo.adFormat},
                                                          {"value", value},
                                                          {"currency", std::string("USD")}});
    persist();
}
