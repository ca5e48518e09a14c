#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "services/AdMediation.h"

namespace engine {
class GameObject;
}

namespace services {

// The desktop's ad mediation service: a simulated network. It becomes ready a while after it is started,
// fills loads by chance after a latency, shows a full-screen house advert over the game (a close button in
// a window; headless it closes itself), and raises the same events a real network does, with plausible
// revenue. Loads and displays can be scripted to fail, and a rewarded advert's reward to come before its
// close, after it, or not at all. A banner is a strip at the bottom of the screen that loads a new
// creative every refresh interval; the consent form is a small window of its own. All delays are real time; events are queued and
// raised on the main thread after the frame's Update, never inside the call that caused them. Its own
// generator draws fill and revenue, so the game's random sequence is left alone.
class SimulatedAdMediation : public AdMediation, public engine::EngineSystem {
public:
    // When a rewarded advert reports its reward, seen from its close.
    enum class RewardTiming { BeforeClose, AfterClose, Never };

    struct Settings {
        // From InitializeSdk to the ready event.
        float readyDelay = 0.0f;
        // From a load request to its loaded or failed event.
        float loadLatency = 0.0f;
        // Chance that a load fills, 0..1.
        float fillRate = 1.0f;
        // A headless run closes a shown advert after this long; negative waits for Close or the button.
        // A window always waits for the close button.
        float headlessCloseAfter = 0.0f;
        // Revenue of one impression, drawn uniformly (in the currency the network reports, USD).
        double minRevenue = 0.0005;
        double maxRevenue = 0.012;
        RewardTiming rewardTiming = RewardTiming::BeforeClose;
        // Real seconds between two creatives of a banner.
        float bannerRefresh = 30.0f;
        std::string countryCode = "FR";
        ConsentFlowUserGeography geography = ConsentFlowUserGeography::Gdpr;
        uint64_t seed = 1;
    };

    // Error codes it reports.
    static constexpr int kNoFill = 204;
    static constexpr int kScriptedFailure = -1;
    static constexpr int kNotReady = -24;
    static constexpr int kNotInitialized = -5601;

    SimulatedAdMediation();
    explicit SimulatedAdMediation(Settings settings);
    ~SimulatedAdMediation() override;

    Settings& settings() { return settings_; }

    // Scripts the next `count` loads (or displays) to fail.
    void FailNextLoads(int count) { failLoads_ += count; }
    void FailNextDisplays(int count) { failDisplays_ += count; }
    // Scripts the next `count` consent forms to complete with an error.
    void FailNextConsentForms(int count) { failConsentForms_ += count; }

    // The advert on screen, if any: its close button and a click on it.
    bool isShowing() const { return showing_; }
    void Close();
    void Click();
    // The house advert's root object while it shows.
    engine::GameObject* advertObject() const;

    // A banner as the service keeps it.
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        std::string placement;
        bool shown = false;
        int loads = 0;
    };
    // The banner of the unit, or null when none was created.
    const Banner* banner(const std::string& unit) const;
    // The strip on screen (null while hidden or never created), and a click on it.
    engine::GameObject* bannerObject(const std::string& unit) const;
    void ClickBanner(const std::string& unit);

    // The consent form on screen: whether it shows, and the player's answer (either completes it).
    bool isConsentFormShowing() const;
    void AnswerConsentForm();
    int consentFormRequests() const { return consentFormRequests_; }

    // The debugger screen on screen, and its close button.
    bool isDebuggerShowing() const;
    void CloseDebugger();

    // What the service was told.
    const std::string& userId() const { return userId_; }
    bool verboseLogging() const { return verbose_; }
    const std::map<std::string, std::string>& extraParameters() const { return extras_; }
    int loadRequests() const { return loadRequests_; }
    int showRequests() const { return showRequests_; }

    // AdMediation
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetVerboseLogging(bool enabled) override { verbose_ = enabled; }
    void SetExtraParameter(const std::string& key, const std::string& value) override { extras_[key] = value; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    SdkConfiguration GetSdkConfiguration() const override;
    void LoadInterstitial(const std::string& adUnitIdentifier) override;
    bool IsInterstitialReady(const std::string& adUnitIdentifier) const override;
    void ShowInterstitial(const std::string& adUnitIdentifier) override;
    void LoadRewardedAd(const std::string& adUnitIdentifier) override;
    bool IsRewardedAdReady(const std::string& adUnitIdentifier) const override;
    void ShowRewardedAd(const std::string& adUnitIdentifier) override;
    void CreateBanner(const std::string& adUnitIdentifier, BannerPosition position) override;
    void SetBannerPlacement(const std::string& adUnitIdentifier, const std::string& placement) override;
    void ShowBanner(const std::string& adUnitIdentifier) override;
    void HideBanner(const std::string& adUnitIdentifier) override;
    void ShowConsentFormForExistingUser(std::function<void(const std::optional<AdError>&)> onCompleted) override;
    void ShowMediationDebugger() override;

    // EngineSystem
    engine::FrameSlot slot() const override { return engine::FrameSlot::Services; }
    void OnUpdate(const engine::FrameDelta& delta) override;
    void OnShutdown() override;

private:
    enum class Slot { Empty, Loading, Ready };
    enum class Format { Interstitial, Rewarded };
    struct BannerState {
        Banner banner;
        engine::Ref<engine::GameObject> strip;
        AdInfo info;
        uint64_t generation = 0;  // a refresh scheduled for an older creation is dropped
    };
    struct Pending {
        double due = 0;
        uint64_t seq = 0;
        std::function<void()> fire;
    };

    void Register();
    void Queue(float delay, std::function<void()> fire);
    void Log(const std::string& message) const;
    AdInfo MakeInfo(const std::string& unit, const std::string& format);
    void Load(const std::string& unit, Format format);
    void Show(const std::string& unit, Format format);
    void RaiseLoadFailed(Format format, const std::string& unit, const AdError& error);
    void LoadBanner(const std::string& unit, uint64_t generation);
    void BuildAdvert(Format format);
    void BuildBanner(const std::string& unit, BannerState& state);
    void BuildConsentForm();
    void Reset();

    Settings settings_;
    std::mt19937_64 rng_;
    bool registered_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    std::string userId_;
    bool verbose_ = false;
    std::map<std::string, std::string> extras_;
    std::map<std::string, Slot> slots_;
    std::map<std::string, AdInfo> loaded_;
    std::vector<Pending> pending_;
    uint64_t seq_ = 0;
    int failLoads_ = 0;
    int failDisplays_ = 0;
    int failConsentForms_ = 0;
    int consentFormRequests_ = 0;
    std::map<std::string, BannerState> banners_;
    std::function<void(const std::optional<AdError>&)> consentDone_;
    engine::Ref<engine::GameObject> consent_;
    engine::Ref<engine::GameObject> debugger_;
    uint64_t consentForm_ = 0;
    int loadRequests_ = 0;
    int showRequests_ = 0;
    int creatives_ = 0;

    bool showing_ = false;
    Format showingFormat_ = Format::Interstitial;
    RewardTiming showingReward_ = RewardTiming::BeforeClose;
    std::string showingUnit_;
    AdInfo showingInfo_;
    double closeAt_ = -1;
    engine::Ref<engine::GameObject> advert_;
};

}  // namespace services
