/*
 * Runs interstitial, rewarded and banner adverts through the mediation service. Awake starts the
 * service when an ad unit is configured, and its initialised event leads to InitAds, which
 * registers listeners and requests the first adverts. A show request keeps the caller's callback
 * and pauses the music; the hidden or failed-to-display event then restores music and time scale
 * and runs the callback. Revenue events go two ways: into the analytics manager's records, and
 * into saved sums that are logged once large enough.
 */
#include "velkit/AdsManager.h"

#include <exception>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "services/AnalyticsEvents.h"
#include "services/UrlOpener.h"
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
    // These names are the strings this class hands to Invoke, so renaming one means changing the
    // registration and the Invoke calls together.
    type.Method("LoadInterstitial", &AdsManager::LoadInterstitial);
    type.Method("_ShowInterstitial", &AdsManager::_ShowInterstitial);
    type.Method("LoadRewardedAd", &AdsManager::LoadRewardedAd);
}

namespace {
const ZDConfig& Config() {
    // Stands in while there is no hub or no configuration, so callers can read settings without a
    // null check. It is static because a reference to it is returned.
    static const ZDConfig empty;
    ZDManager* hub = BaseManager::zdManager();
    return hub && hub->zdConfig ? *hub->zdConfig : empty;
}
}  // namespace

services::AdMediation& AdsManager::mediation() const { return services::AdMediation::Current(); }

// An empty key means that the format is not configured; Awake and the Initialize methods test for
// that.
std::string AdsManager::GetInterstitialKey() const { return Config().AndroidInterstitial; }
std::string AdsManager::GetRewardedKey() const { return Config().AndroidRewarded; }
std::string AdsManager::GetBannerKey() const { return Config().AndroidBanner; }

void AdsManager::DebugLogError(const std::string& message) { engine::Log::Error("[Velkit - Ads] " + message); }

void AdsManager::Awake() {
    RequireHub()._adsManager = this;
    // The backdrop stays hidden until the banner shows.
    if (iBanner) iBanner->gameObject().SetActive(false);
    if (iInterstitial) iInterstitial->gameObject().SetActive(false);
    // One configured format is enough to start the service; each format checks its own key again
    // before it registers anything.
    if (!GetInterstitialKey().empty() || !GetRewardedKey().empty() || !GetBannerKey().empty()) {
        InitMediation();
    } else {
        ZDConfig::LogWarning("[Ads] not init");
    }
}

void AdsManager::InitMediation() {
    services::AdMediation& ads = mediation();
    engine::Ref<AdsManager> self(this);
    // Registered before InitializeSdk, so the initialised event cannot arrive without a listener.
    // The lambda captures a Ref instead of `this` and does nothing when Get() gives none, which
    // covers an event that comes after this component is gone. The other listeners that call back
    // into this class follow the same pattern.
    ads.OnSdkInitializedEvent.AddListener([self](const services::SdkConfiguration& configuration) {
        if (AdsManager* m = self.Get()) m->OnSdkInitializedEvent(configuration);
    });
    ads.SetUserId(Config().deviceKey());
    const bool verbose = HasFlag(Config().activeLogs, ZDLogCategories::AdMediation);
    ads.SetVerboseLogging(verbose);
    // The parameter is the opposite of the flag: verbose off sends "true".
    ads.SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
    ads.InitializeSdk();
}

void AdsManager::OnSdkInitializedEvent(const services::SdkConfiguration& sdkConfiguration) {
    _sdkConfiguration = sdkConfiguration;
    // Runs ahead of InitAds, so before the first advert is requested. This class reaches it
    // through the initialised event alone, so not when all three ad keys are empty.
    if (MmpManager* mmp = RequireHub().mmpManager()) mmp->Init();
    InitAds();
}

// The saved sums are read before any revenue listener exists. In the other order, a payment
// arriving early would start from an empty map, and saving that map would overwrite the stored
// sums.
void AdsManager::InitAds() {
    // The persisted form reads as an empty dictionary when absent or unreadable.
    if (ZDDataManager* data = RequireHub().dataManager()) _tooSmallRevenuesAF = data->GetAshfallRevenue();
    if (Config().UseBanners) InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdsManager::InitializeInterstitialAds() {
    if (GetInterstitialKey().empty()) return;
    _isEnableInterstitial = true;
    // The countdown starts at initialisation, so an advert that loads quickly still waits out the
    // full delay unless the caller forces it.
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
    // A second listener on the same event: the one above adds the payment to the interstitial
    // records, this one adds it to the sums behind the ad_impression event.
    ads.OnInterstitialAdRevenuePaidEvent.AddListener([self](const std::string& unit, const services::AdInfo& info) {
        if (AdsManager* m = self.Get()) m->OnAdRevenuePaidEventAnalytics(unit, info);
    });
    // Requested last, when the listeners are in place, so a quick failure still reaches the retry.
    LoadInterstitial();
}

// Subtraction stops once the timer has passed zero, usually a little below it: 0.010 s left minus
// a 0.016 s frame gives -0.006. Readiness is therefore tested with <= 0.
void AdsManager::Update() {
    // Real time: the timer runs on while an advert holds the time scale at 0.
    if (_delayInterstitial > 0) _delayInterstitial -= engine::Time::unscaledDeltaTime();
}

// The first match wins: the first-launch delay, then the override, then the configured interval.
// An override of 0 is a real value meaning no wait; a negative one, such as -1, means there is no
// override.
float AdsManager::GetInterstitialDelay() const {
    if (ShouldUseFirstInterDelay()) return Config().firstInterstitialDelay;
    if (delayInterstitialOverride >= 0) return delayInterstitialOverride;
    return Config().InterstitialInterval;
}

// Holds until the first interstitial has been counted. The displayed event raises that count
// before EndInterstitial asks for the next delay, so the regular delay follows the first advert
// shown. Without a data manager the count is unknown and the answer is false.
bool AdsManager::ShouldUseFirstInterDelay() const {
    const ZDConfig& config = Config();
    ZDManager& hub = RequireHub();
    ZDDataManager* data = hub.dataManager();
    return hub.IsFirstTimeAppLaunched() && data && data->GetInterstitialsNb() == 0 && config.useCustomFirstInterDelay &&
           config.firstInterstitialDelay > 0;
}

void AdsManager::ResetInterstitialDelay() { _delayInterstitial = GetInterstitialDelay(); }

// `ignoreDelay` skips the timer only; the format must still be enabled and an advert loaded.
bool AdsManager::IsInterstitialAdReady(bool ignoreDelay) const {
    return _isEnableInterstitial && (_delayInterstitial <= 0 || ignoreDelay) &&
           mediation().IsInterstitialReady(GetInterstitialKey());
}

bool AdsManager::IsInterstitial(bool ignoreDelay) const {
    // Adds the arming condition that ShowInterstitial sets, so this stays false until a first
    // request has been made.
    return _canDisplayInterstitial && IsInterstitialAdReady(ignoreDelay);
}

void AdsManager::LoadInterstitial() { mediation().LoadInterstitial(GetInterstitialKey()); }

// Returns true when an advert was started, and `action` then waits for its end. Otherwise `action`
// runs before the return, so the caller can put its next step there in both cases. `force`
// overrides the timer but not the arming.
bool AdsManager::ShowInterstitial(engine::Action<> action, float delay, bool force) {
    if (_canDisplayInterstitial && IsInterstitialAdReady(force)) {
        // The delay has three cases: -1 shows the advert at once without the overlay, 0 shows it
        // at once with the overlay, and 2 puts the overlay up for two seconds before the advert.
        SetOverlay(delay >= 0);
        PauseMusic();
        // Stored before the show call, because the closing events take the callback from this
        // member.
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
    // Reached as well when the timer is still running or no advert is loaded, not just on the
    // arming request.
    if (action) action();
    return false;
}

void AdsManager::_ShowInterstitial() { mediation().ShowInterstitial(GetInterstitialKey()); }

void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, const services::AdError&) {
    // A retry that fails comes back here and schedules the next, so loading is attempted again two
    // seconds after each failure, without a limit.
    Invoke("LoadInterstitial", 2.0f);
}

void AdsManager::OnInterstitialDisplayFailedEvent(const std::string&, const services::AdError&) {
    LoadInterstitial();
    // The service reports no close after a failed display: the request ends here, as a closed advert's
    // does, so the caller's navigation runs and the music comes back.
    EndInterstitial();
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&) {
    // Display is counted here and not in ShowInterstitial, so a request whose advert fails to
    // display leaves the count, and with it the first-launch delay, unchanged.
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
    // EndInterstitial calls this again; the second call finds _timeScaleHeld cleared and does
    // nothing.
    TimeScaleOn();
    LoadInterstitial();
    EndInterstitial();
}

// The common end of a closed advert and of a failed display. Time scale, music and overlay are
// restored before the callback, so the caller's code runs in a game that is already back to
// normal.
void AdsManager::EndInterstitial() {
    _interstitialVisible = false;
    TimeScaleOn();
    UnPauseMusic();
    SetOverlay(false);
    // Taken out before it runs: a second close (or a close after a failed display) never runs it again.
    engine::Action<> action = std::move(_aInterstitial);
    // The callback runs from the local variable, so it can itself request another interstitial and
    // fill this member without replacing the function that is running.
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
    // The catch blocks above let control reach this line even when the callback throws; otherwise
    // the old, expired timer would stay in force.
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
    // The present scale is kept instead of assuming 1, so a game running at 0.5 returns to 0.5
    // after the advert.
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

// Copies one payment into the record shared by the three formats. The country comes from the SDK
// configuration, as the advert's own data is not used for it, and the revenue is narrowed to float
// here, while the sums below keep it as double.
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

// Collects payments too small to log on their own, per format, network and country. With a
// threshold of 0.01, for example, three payments of 0.004 store 0.004, then 0.008, and the third
// logs 0.012 as a single event. A first payment at or above the threshold is logged directly.
void AdsManager::OnAdRevenuePaidEventAnalytics(const std::string&, const services::AdInfo& adInfo) {
    ZDDataManager* data = RequireHub().dataManager();
    const std::string key = adInfo.adFormat + adInfo.networkName + mediation().GetSdkConfiguration().countryCode;
    double value = adInfo.revenue;
    // Called on each way out of this method, so the stored sums match the map after every payment
    // and survive a restart.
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
        // The sum is now part of `value`; leaving the entry would count it again with the next
        // payment.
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
    // Saves the removal of the entry; otherwise the next run would load the sum that has just been
    // logged and add to it again.
    persist();
}

// ---------------------------------------------------------------- rewarded adverts

void AdsManager::InitializeRewardedAds() {
    if (GetRewardedKey().empty()) return;
    _isEnableRewarded = true;

    services::AdMediation& ads = mediation();
    engine::Ref<AdsManager> self(this);
    ads.OnRewardedAdLoadedEvent.AddListener([](const std::string&, const services::AdInfo&) {});
    ads.OnRewardedAdReceivedRewardEvent.AddListener(
        [self](const std::string& unit, const services::Reward&, const services::AdInfo&) {
            // The reward event only sets a flag; the caller is answered from the hidden event
            // registered next.
            if (AdsManager* m = self.Get()) m->OnRewardedAdReceivedRewardEvent(unit);
        });
    ads.OnRewardedAdHiddenEvent.AddListener([self](const std::string& unit, const services::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdHiddenEvent(unit);
    });
    ads.OnRewardedAdLoadFailedEvent.AddListener([self](const std::string& unit, const services::AdError& error) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdLoadFailedEvent(unit, error);
    });
    ads.OnRewardedAdFailedToDisplayEvent.AddListener(
        [self](const std::string& unit, const services::AdError& error, const services::AdInfo&) {
            if (AdsManager* m = self.Get()) m->OnRewardedAdFailedToDisplayEvent(unit, error);
        });
    ads.OnRewardedAdDisplayedEvent.AddListener([self](const std::string& unit, const services::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdDisplayedEvent(unit);
    });
    ads.OnRewardedAdClickedEvent.AddListener([self](const std::string& unit, const services::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdClickedEvent(unit);
    });
    ads.OnRewardedAdRevenuePaidEvent.AddListener([self](const std::string& unit, const services::AdInfo& info) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdRevenuePaidEvent(unit, info);
    });
    ads.OnRewardedAdRevenuePaidEvent.AddListener([self](const std::string& unit, const services::AdInfo& info) {
        if (AdsManager* m = self.Get()) m->OnAdRevenuePaidEventAnalytics(unit, info);
    });
    // As with interstitials, the first load waits until the listeners are registered.
    LoadRewardedAd();
}

bool AdsManager::IsRewardedAdReady() const {
    // Neither the interstitial timer nor the arming flag plays a part: a rewarded advert is ready
    // as soon as it is enabled and loaded.
    return _isEnableRewarded && mediation().IsRewardedAdReady(GetRewardedKey());
}

void AdsManager::LoadRewardedAd() { mediation().LoadRewardedAd(GetRewardedKey()); }

// The return value says whether an advert was started; whether the player earned the reward comes
// later through `action`.
bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    const bool ready = IsRewardedAdReady();
    if (!ready) {
        // Answered at once, without touching the request of an advert that may be on screen: each
        // request gets exactly one answer.
        if (action) action(false);
        return false;
    }
    _aRewarded = std::move(action);
    PauseMusic();
    // Cleared before each show, so a reward earned in an earlier advert cannot count for this one.
    _finishRewarded = false;
    mediation().ShowRewardedAd(GetRewardedKey());
    return true;
}

// Remembered until the advert closes, so the caller gets its answer when the advert has left the
// screen. This relies on the reward event arriving before the hidden event, which reads the flag.
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&) { _finishRewarded = true; }

void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, const services::AdError&) {
    // Repeats in the same way as the interstitial retry: two seconds after each failed load.
    Invoke("LoadRewardedAd", 2.0f);
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const services::AdError&) {
    LoadRewardedAd();
    // The service reports no close after a failed display: the request ends here without a reward, so the
    // caller hears back once and the music comes back. A close reported later finds nothing to answer.
    EndRewarded(false);
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&) {
    _rewardedVisible = true;
    // Uses the same saved scale and held flag as interstitials, so one pair of fields serves both
    // formats.
    TimeScaleOff();
    ZDManager& hub = RequireHub();
    if (AnalyticsManager* analytics = hub.analyticsManager()) analytics->RewardedShow();
    if (ZDDataManager* data = hub.dataManager()) data->IncrementRewardedsNb();
}

void AdsManager::OnRewardedAdClickedEvent(const std::string&) {
    if (AnalyticsManager* analytics = RequireHub().analyticsManager()) analytics->RewardedClick();
}

void AdsManager::OnRewardedAdHiddenEvent(const std::string&) {
    // A close of a request already answered (after a failed display) changes nothing.
    if (!_aRewarded) return;
    LoadRewardedAd();
    EndRewarded(_finishRewarded);
    // Runs after the caller's callback, for a closed advert with or without a reward. A failed
    // display does not come this way, so it leaves the interstitial timer alone.
    ApplyRewardedPacing();
}

// `rewarded` is the remembered flag after a close and false after a failed display. Time scale and
// music are restored before the callback is looked at, so they come back even if there is none.
void AdsManager::EndRewarded(bool rewarded) {
    _rewardedVisible = false;
    TimeScaleOn();
    UnPauseMusic();
    // Taken out before it runs, so it answers once.
    std::function<void(bool)> action = std::move(_aRewarded);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly; the
    // hidden handler's test for an answered request depends on that.
    _aRewarded = nullptr;
    if (!action) return;
    // Exceptions end here, so a throwing callback neither reaches the service that raised the
    // event nor skips the pacing step that follows a close.
    try {
        action(rewarded);
    } catch (const std::exception& e) {
        DebugLogError(std::string("Error during rewarded end callback: ") + e.what());
    } catch (...) {
        DebugLogError("Error during rewarded end callback: unknown exception");
    }
}

// Restarts the interstitial wait after a rewarded advert, so the two do not follow closely. The
// component's override beats the configuration in both directions. While the first-launch delay
// applies, the timer is left counting, so watching rewarded adverts does not prolong that first
// wait.
void AdsManager::ApplyRewardedPacing() {
    bool reset = Config().rewardedResetDelay;
    if (rewardedResetDelayOverride == BooleanOverride::True) reset = true;
    if (rewardedResetDelayOverride == BooleanOverride::False) reset = false;
    if (reset && !ShouldUseFirstInterDelay()) _delayInterstitial = GetInterstitialDelay();
}

void AdsManager::OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo) {
    const AnalyticsManager::AdData record = OnAdRevenuePaidEvent(adUnitId, adInfo);
    if (AnalyticsManager* analytics = RequireHub().analyticsManager()) analytics->AddRewardedAdData(record);
}

// ---------------------------------------------------------------- banner

void AdsManager::InitializeBannerAds() {
    // Comes before the key check, so the backdrop gets its colour even when no banner is
    // configured.
    SetBannerTransparency();
    if (GetBannerKey().empty()) return;
    _isEnableBanner = true;
    CreateMediationBanner();

    services::AdMediation& ads = mediation();
    engine::Ref<AdsManager> self(this);
    ads.OnBannerAdClickedEvent.AddListener([self](const std::string& unit, const services::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnBannerAdClickedEvent(unit);
    });
    ads.OnBannerAdLoadedEvent.AddListener([self](const std::string& unit, const services::AdInfo&) {
        if (AdsManager* m = self.Get()) m->OnBannerAdLoadedEvent(unit);
    });
    ads.OnBannerAdRevenuePaidEvent.AddListener([self](const std::string& unit, const services::AdInfo& info) {
        if (AdsManager* m = self.Get()) m->OnBannerAdRevenuePaidEvent(unit, info);
    });
    // This is the call that shows the banner. _isEnableBanner has to be set and the banner created
    // by now, since HideBanner returns with a warning while the flag is off.
    HideBanner(false);
    ads.OnBannerAdRevenuePaidEvent.AddListener([self](const std::string& unit, const services::AdInfo& info) {
        if (AdsManager* m = self.Get()) m->OnAdRevenuePaidEventAnalytics(unit, info);
    });
}

void AdsManager::CreateMediationBanner() {
    services::AdMediation& ads = mediation();
    // Creates the banner and names its placement without showing it; HideBanner(false) does that.
    ads.CreateBanner(GetBannerKey(), services::BannerPosition::BottomCenter);
    ads.SetBannerPlacement(GetBannerKey(), BANNER_PLACEMENT);
}

void AdsManager::HideBanner(bool hide) {
    if (!_isEnableBanner) {
        ZDConfig::LogWarning("[Ads] not init");
        return;
    }
    if (hide)
        mediation().HideBanner(GetBannerKey());
    else
        mediation().ShowBanner(GetBannerKey());
    // The backdrop follows the banner, so no empty strip remains on screen when the banner is
    // hidden.
    if (iBanner) iBanner->gameObject().SetActive(!hide);
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
    // Kept as well as applied, so a value set before the banner is initialised still holds when
    // InitializeBannerAds sets the colour again.
    _bannerTransparencyOverride = value;
    SetBannerTransparency();
}

void AdsManager::SetBannerTransparency() {
    bool transparent = Config().TransparentBannerBackground();
    if (_bannerTransparencyOverride == BooleanOverride::True) transparent = true;
    if (_bannerTransparencyOverride == BooleanOverride::False) transparent = false;
    // One number fills all four channels: 0 gives a fully transparent backdrop, 1 an opaque white
    // one.
    const float x = transparent ? 0.0f : 1.0f;
    if (iBanner) iBanner->SetColor({x, x, x, x});
}

void AdsManager::OnBannerAdClickedEvent(const std::string&) {
    if (AnalyticsManager* analytics = RequireHub().analyticsManager()) analytics->BannerClick();
}

void AdsManager::OnBannerAdLoadedEvent(const std::string&) {
    // Every new creative counts as one show.
    if (AnalyticsManager* analytics = RequireHub().analyticsManager()) analytics->BannerShow();
}

void AdsManager::OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const services::AdInfo& adInfo) {
    // The same record as for the other formats; only the list it is added to differs.
    const AnalyticsManager::AdData record = OnAdRevenuePaidEvent(adUnitId, adInfo);
    if (AnalyticsManager* analytics = RequireHub().analyticsManager()) analytics->AddBannerAdData(record);
}

// ---------------------------------------------------------------- consent

void AdsManager::DisplayGDPR() {
    services::AdMediation& ads = mediation();
    // Users whom the service places in the GDPR region get its consent form; the others go
    // straight to the privacy page. If the form reports an error, the page opens instead, so the
    // request still leads somewhere.
    if (ads.GetSdkConfiguration().consentFlowUserGeography == services::ConsentFlowUserGeography::Gdpr) {
        ads.ShowConsentFormForExistingUser([](const std::optional<services::AdError>& error) {
            if (error) services::UrlOpener::Current().OpenURL(DATA_PRIVACY_URL);
        });
        // The form answers later through its callback; returning here keeps the page from opening
        // on top of it.
        return;
    }
    services::UrlOpener::Current().OpenURL(DATA_PRIVACY_URL);
}
