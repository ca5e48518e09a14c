/*
 * Simulates an ad network inside the process, with house adverts, banners, a consent form and a
 * debugger screen built from engine UI objects. Calls change the state, while their events go
 * through Queue as timed closures that OnUpdate delivers once due. A full-screen unit goes from
 * Empty to Loading to Ready, and back to Empty when it is shown, so each show needs a load of its
 * own. Loads fail until InitializeSdk has completed; after that, scripted failure counters and a
 * seeded random generator decide their outcome.
 */
#include "services/SimulatedAdMediation.h"

#include <algorithm>

#include "engine/automation/ScriptCommands.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace services {

namespace {

std::unique_ptr<AdMediation>& CurrentSlot() {
    // The runtime outlives the service (statics end in reverse order), so the service can leave it cleanly.
    engine::Runtime::Get();
    static std::unique_ptr<AdMediation> current;
    return current;
}

// Above every screen of the game.
constexpr int kAdvertSortingOrder = 30000;
// A phone banner's 320 x 50 across the reference width.
constexpr float kBannerWidth = 1248.0f;
// 1248 x 50 / 320 = 195, which keeps the phone banner's shape at the reference width.
constexpr float kBannerHeight = 195.0f;

// Equal anchors pin a box of `size` to one point of the parent, as {0.5, 0.5} does at its centre.
// Anchors {0, 0} and {1, 1} with a zero size stretch the widget over the whole parent, which is
// how the backdrops fill the screen.
engine::RectTransform& AddWidget(engine::GameObject& parent, const std::string& name, engine::Vec2 anchorMin,
                                 engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return rt;
}

// The label takes no touches, so a tap on a button's text reaches the button beneath it. Callers
// change the colour or alignment through the returned reference.
engine::Text& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                       engine::Vec2 position, engine::Vec2 box) {
    engine::RectTransform& rt = AddWidget(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto& label = rt.gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// Automation: "reward before|after|never" scripts when the next rewarded adverts report their reward.
const bool rewardCommand [[maybe_unused]] = engine::ScriptCommands::Add("reward", [](const engine::ScriptArgs& args) {
    // Current() builds the default network when none is installed, so the cast fails only when
    // another kind is in place. An empty return means the timing was set; a missing or unknown
    // word returns an explanation and leaves the setting as it was.
    auto* network = dynamic_cast<SimulatedAdMediation*>(&AdMediation::Current());
    if (!network) return std::string("the ad network is not the simulated one");
    const std::string when = args.empty() ? "" : args[0];
    using Timing = SimulatedAdMediation::RewardTiming;
    if (when == "before") {
        network->settings().rewardTiming = Timing::BeforeClose;
    } else if (when == "after") {
        network->settings().rewardTiming = Timing::AfterClose;
    } else if (when == "never") {
        network->settings().rewardTiming = Timing::Never;
    } else {
        return std::string("reward takes before, after or never");
    }
    return std::string();
});

}  // namespace

// Builds the default on first use, and again after SetCurrent(nullptr) has emptied the slot.
AdMediation& AdMediation::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_unique<SimulatedAdMediation>();
    return *current;
}

// The result is null when nothing had been installed or built yet. Listeners stay with the service
// they were added to, so subscribers of the old one must subscribe again to the new one.
std::unique_ptr<AdMediation> AdMediation::SetCurrent(std::unique_ptr<AdMediation> mediation) {
    auto& current = CurrentSlot();
    std::unique_ptr<AdMediation> previous = std::move(current);
    current = std::move(mediation);
    return previous;
}

SimulatedAdMediation::SimulatedAdMediation() : SimulatedAdMediation(Settings{}) {}

// The generator takes its seed from settings_ because the parameter has already been moved from,
// so settings_ must stay declared before rng_. With the same seed and the same sequence of calls,
// fills and revenues repeat.
SimulatedAdMediation::SimulatedAdMediation(Settings settings) : settings_(std::move(settings)), rng_(settings_.seed) {}

// The runtime knows this object once Register has added it, so it must be taken out before it goes
// away.
SimulatedAdMediation::~SimulatedAdMediation() {
    if (registered_) engine::Runtime::Get().RemoveSystem(*this);
}

// Called from Queue, so a network that has queued nothing takes no part in the frame updates. The
// flag keeps it from being added twice.
void SimulatedAdMediation::Register() {
    if (registered_) return;
    engine::Runtime::Get().AddSystem(*this);
    registered_ = true;
}

void SimulatedAdMediation::Log(const std::string& message) const {
    if (verbose_) engine::Log::Info("[AdMediation] " + message);
}

// Due times use unscaled time, so events still arrive while game time stands still. A negative
// delay counts as 0. The growing seq_ settles equal due times: two calls with delay 0 at 12.5 are
// both due at 12.5 and run in the order they were made.
void SimulatedAdMediation::Queue(float delay, std::function<void()> fire) {
    Register();
    pending_.push_back({engine::Time::unscaledTimeAsDouble() + std::max(0.0f, delay), ++seq_, std::move(fire)});
}

// Further calls are ignored while the service starts and once it is ready. initialized_ is set
// before the event is raised, so a listener can load adverts straight from it.
void SimulatedAdMediation::InitializeSdk() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Log("initialising");
    Queue(settings_.readyDelay, [this] {
        initializing_ = false;
        initialized_ = true;
        Log("ready");
        OnSdkInitializedEvent.Invoke(GetSdkConfiguration());
    });
}

// The geography reads Unknown until the service is ready, while the country code is reported at
// any time.
SdkConfiguration SimulatedAdMediation::GetSdkConfiguration() const {
    return {settings_.countryCode, initialized_ ? settings_.geography : ConsentFlowUserGeography::Unknown};
}

// The upper bound is lifted to the minimum where needed, because the distribution requires min <=
// max: settings of 0.02 and 0.01 give the range 0.02 to 0.02. Each call advances both the
// generator and the creative number, so house-7 is followed by house-8.
AdInfo SimulatedAdMediation::MakeInfo(const std::string& unit, const std::string& format) {
    std::uniform_real_distribution<double> revenue(settings_.minRevenue, std::max(settings_.minRevenue, settings_.maxRevenue));
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = format;
    info.networkName = "House";
    info.networkPlacement = format == "REWARDED" ? "house_rewarded" : format == "BANNER" ? "house_banner" : "house_interstitial";
    info.placement = "";
    info.creativeIdentifier = "house-" + std::to_string(++creatives_);
    info.revenue = revenue(rng_);
    return info;
}

void SimulatedAdMediation::RaiseLoadFailed(Format format, const std::string& unit, const AdError& error) {
    if (format == Format::Rewarded)
        OnRewardedAdLoadFailedEvent.Invoke(unit, error);
    else
        OnInterstitialLoadFailedEvent.Invoke(unit, error);
}

void SimulatedAdMediation::LoadInterstitial(const std::string& unit) { Load(unit, Format::Interstitial); }

void SimulatedAdMediation::LoadRewardedAd(const std::string& unit) { Load(unit, Format::Rewarded); }

// Both formats share slots_, keyed by the unit alone. The outcome is settled here, at the request,
// and reported after loadLatency. Scripted failures come first and use no random draw: with
// failLoads_ at 2, the next two accepted loads fail and the one after is left to the fill rate.
// loadRequests_ counts ignored requests too.
void SimulatedAdMediation::Load(const std::string& unit, Format format) {
    ++loadRequests_;
    Slot& slot = slots_[unit];
    // A real network ignores a load while one is under way or waiting to be shown.
    if (slot != Slot::Empty) return;
    // The slot stays Empty on this path, so the unit can be loaded once the service is ready.
    if (!initialized_) {
        Queue(0, [this, unit, format] { RaiseLoadFailed(format, unit, {kNotInitialized, "SDK not initialized"}); });
        return;
    }
    slot = Slot::Loading;
    bool fails = false;
    AdError error{kNoFill, "No fill"};
    if (failLoads_ > 0) {
        --failLoads_;
        fails = true;
        error = {kScriptedFailure, "Load failed"};
    } else {
        std::uniform_real_distribution<float> chance(0.0f, 1.0f);
        // The draw lies between 0 and 1, so a fill rate of 0.9 fails about one load in ten, and a
        // rate of 0 fails them all.
        fails = chance(rng_) >= settings_.fillRate;
    }
    const std::string kind = format == Format::Rewarded ? "rewarded" : "interstitial";
    Log("loading " + kind + " " + unit);
    Queue(settings_.loadLatency, [this, unit, fails, error, format, kind] {
        if (fails) {
            slots_[unit] = Slot::Empty;
            Log(error.message + " for " + unit);
            RaiseLoadFailed(format, unit, error);
            return;
        }
        // The state and the info are stored before the event, so a listener may show the unit at
        // once. Show hands this same info to its own events.
        slots_[unit] = Slot::Ready;
        loaded_[unit] = MakeInfo(unit, format == Format::Rewarded ? "REWARDED" : "INTER");
        Log("loaded " + kind + " " + unit);
        if (format == Format::Rewarded)
            OnRewardedAdLoadedEvent.Invoke(unit, loaded_[unit]);
        else
            OnInterstitialLoadedEvent.Invoke(unit, loaded_[unit]);
    });
}

// While a full-screen advert is up no unit counts as ready, which keeps a second one from opening
// over it.
bool SimulatedAdMediation::IsInterstitialReady(const std::string& unit) const {
    const auto it = slots_.find(unit);
    return it != slots_.end() && it->second == Slot::Ready && !showing_;
}

// A slot does not record its format, so one test serves both kinds.
bool SimulatedAdMediation::IsRewardedAdReady(const std::string& unit) const { return IsInterstitialReady(unit); }

void SimulatedAdMediation::ShowInterstitial(const std::string& unit) { Show(unit, Format::Interstitial); }

void SimulatedAdMediation::ShowRewardedAd(const std::string& unit) { Show(unit, Format::Rewarded); }

// Either queues a display failure, or puts the advert up at once and queues its displayed and
// revenue events. A scripted display failure is used up only by a unit that was ready; one that is
// not ready reports kNotReady and leaves failDisplays_ alone.
void SimulatedAdMediation::Show(const std::string& unit, Format format) {
    ++showRequests_;
    const bool rewarded = format == Format::Rewarded;
    const bool ready = IsInterstitialReady(unit);
    AdInfo info = ready ? loaded_[unit] : AdInfo{unit, rewarded ? "REWARDED" : "INTER", "", "", "", "", 0};
    if (!ready || failDisplays_ > 0) {
        if (ready) {
            --failDisplays_;
            // The failed advert is spent, as a real one is.
            slots_[unit] = Slot::Empty;
        }
        const AdError error = ready ? AdError{kScriptedFailure, "Display failed"} : AdError{kNotReady, "Ad not ready"};
        Queue(0, [this, unit, error, info, rewarded] {
            if (rewarded)
                OnRewardedAdFailedToDisplayEvent.Invoke(unit, error, info);
            else
                OnInterstitialAdFailedToDisplayEvent.Invoke(unit, error, info);
        });
        return;
    }
    // The unit is spent as soon as it shows, so its next load is accepted even while this advert
    // is still up.
    slots_[unit] = Slot::Empty;
    showing_ = true;
    showingFormat_ = format;
    // Copied at the start, so a change of the setting during the advert applies from the next one.
    showingReward_ = settings_.rewardTiming;
    showingUnit_ = unit;
    showingInfo_ = info;
    closeAt_ = -1;
    BuildAdvert(format);
    Log(std::string("showing ") + (rewarded ? "rewarded " : "interstitial ") + unit);
    Queue(0, [this, unit, info, rewarded] {
        if (rewarded) {
            OnRewardedAdDisplayedEvent.Invoke(unit, info);
            OnRewardedAdRevenuePaidEvent.Invoke(unit, info);
        } else {
            OnInterstitialDisplayedEvent.Invoke(unit, info);
            OnInterstitialAdRevenuePaidEvent.Invoke(unit, info);
        }
        // Only a headless run closes the advert on a timer, and showing_ is tested because it may
        // have been closed before this event ran. Displayed at 10.0 with headlessCloseAfter at 2,
        // it closes in the first update at or after 12.0. A negative setting leaves it open.
        if (showing_ && engine::Application::isHeadless() && settings_.headlessCloseAfter >= 0)
            closeAt_ = engine::Time::unscaledTimeAsDouble() + settings_.headlessCloseAfter;
    });
}

void SimulatedAdMediation::BuildAdvert(Format format) {
    using engine::Vec2;
    using engine::Vec4;
    engine::GameObject& root = engine::GameObject::Create("HouseAdvert");
    // The advert has to survive a scene change; if it vanished with the scene, showing_ would stay
    // true with no Close button left to end it.
    engine::DontDestroyOnLoad(root);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = kAdvertSortingOrder;
    root.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;

    // The whole screen: it takes every touch, so nothing below reacts while the advert shows.
    engine::RectTransform& back = AddWidget(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back.gameObject().AddComponent<engine::UiImage>().color = Vec4(0.06f, 0.08f, 0.16f, 1.0f);
    back.gameObject().AddComponent<engine::Button>().onClick.AddListener([this] { Click(); });

    engine::RectTransform& card = AddWidget(back.gameObject(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {1000, 1300});
    auto& cardImage = card.gameObject().AddComponent<engine::UiImage>();
    cardImage.color = Vec4(0.95f, 0.55f, 0.12f, 1.0f);
    // The card lets touches through to the backdrop, so a tap on it counts as a click on the
    // advert.
    cardImage.raycastTarget = false;
    AddLabel(card.gameObject(), "Title", "KART RACE", 120, {0, 380}, {900, 200});
    AddLabel(card.gameObject(), "Line", "Race every map.\nBeat every time.", 70, {0, 60}, {900, 300});
    AddLabel(card.gameObject(), "Notice", format == Format::Rewarded ? "House advert - watch to the end for your reward"
                                                                      : "House advert",
             48, {0, -480}, {900, 100});

    engine::RectTransform& close = AddWidget(root, "Close", {1, 1}, {1, 1}, {-110, -150}, {140, 140});
    close.gameObject().AddComponent<engine::UiImage>().color = Vec4(1, 1, 1, 0.9f);
    close.gameObject().AddComponent<engine::Button>().onClick.AddListener([this] { Close(); });
    AddLabel(close.gameObject(), "X", "X", 80, {0, 0}, {140, 140}).color = Vec4(0.1f, 0.1f, 0.1f, 1.0f);
    advert_ = &root;
}

engine::GameObject* SimulatedAdMediation::advertObject() const { return advert_.Get(); }

// A click is reported and leaves the advert open. Unit and info are copied, because another advert
// may have replaced the showing fields by the time the event runs.
void SimulatedAdMediation::Click() {
    if (!showing_) return;
    const std::string unit = showingUnit_;
    const AdInfo info = showingInfo_;
    const bool rewarded = showingFormat_ == Format::Rewarded;
    Queue(0, [this, unit, info, rewarded] {
        if (rewarded)
            OnRewardedAdClickedEvent.Invoke(unit, info);
        else
            OnInterstitialClickedEvent.Invoke(unit, info);
    });
}

// Reached from the Close button and from the headless timer; whichever comes second finds showing_
// false and does nothing.
void SimulatedAdMediation::Close() {
    if (!showing_) return;
    showing_ = false;
    closeAt_ = -1;
    // The click that closes the advert is still being dispatched: the object goes at the end of the frame.
    if (advert_) engine::Destroy(*advert_.Get());
    advert_ = nullptr;
    const std::string unit = showingUnit_;
    const AdInfo info = showingInfo_;
    if (showingFormat_ == Format::Interstitial) {
        Log("closed interstitial " + unit);
        Queue(0, [this, unit, info] { OnInterstitialHiddenEvent.Invoke(unit, info); });
        return;
    }
    Log("closed rewarded " + unit);
    const RewardTiming timing = showingReward_;
    const auto reward = [this, unit, info] { OnRewardedAdReceivedRewardEvent.Invoke(unit, Reward{"coins", 1}, info); };
    // These entries have no delay, so the order of the Queue calls is the order of delivery:
    // BeforeClose gives reward then hidden, AfterClose gives hidden then reward, and Never gives
    // hidden alone.
    if (timing == RewardTiming::BeforeClose) Queue(0, reward);
    Queue(0, [this, unit, info] { OnRewardedAdHiddenEvent.Invoke(unit, info); });
    if (timing == RewardTiming::AfterClose) Queue(0, reward);
}

// ---------------------------------------------------------------- banners

void SimulatedAdMediation::CreateBanner(const std::string& unit, BannerPosition position) {
    // Creating a unit again starts it over: the strip goes, and shown, loads and placement return
    // to their defaults, so SetBannerPlacement belongs after this call. The raised generation
    // makes loads still queued for the former banner end at the check in LoadBanner.
    BannerState& state = banners_[unit];
    if (state.strip) engine::Destroy(*state.strip.Get());
    state.strip = nullptr;
    state.banner = Banner{};
    state.banner.position = position;
    const uint64_t generation = ++state.generation;
    // No load is queued on this path, so the banner has to be created again once the service is
    // ready.
    if (!initialized_) {
        Queue(0, [this, unit] { OnBannerAdLoadFailedEvent.Invoke(unit, {kNotInitialized, "SDK not initialized"}); });
        return;
    }
    Log("creating banner " + unit);
    Queue(settings_.loadLatency, [this, unit, generation] { LoadBanner(unit, generation); });
}

// Each run queues the next one, after a failed load too, so one CreateBanner keeps a single chain
// of refreshes going. A run left from an earlier creation carries an old generation, say 1 when
// the banner is at 2, and stops at the check; without it two chains would serve one unit.
void SimulatedAdMediation::LoadBanner(const std::string& unit, uint64_t generation) {
    const auto it = banners_.find(unit);
    if (it == banners_.end() || it->second.generation != generation) return;
    BannerState& state = it->second;
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    // A scripted failure decides without a random draw, and its counter is shared with the
    // full-screen loads.
    const bool fails = failLoads_ > 0 || chance(rng_) >= settings_.fillRate;
    if (failLoads_ > 0) --failLoads_;
    if (fails) {
        Log("no banner for " + unit);
        OnBannerAdLoadFailedEvent.Invoke(unit, {kNoFill, "No fill"});
    } else {
        state.info = MakeInfo(unit, "BANNER");
        // The placement is taken as it stands at this load; a later change shows in the info from
        // the next successful load.
        state.info.placement = state.banner.placement;
        ++state.banner.loads;
        Log("loaded banner " + unit);
        OnBannerAdLoadedEvent.Invoke(unit, state.info);
        OnBannerAdRevenuePaidEvent.Invoke(unit, state.info);
    }
    // The network refreshes a banner on its own, shown or not, until it is created anew.
    Queue(settings_.bannerRefresh, [this, unit, generation] { LoadBanner(unit, generation); });
}

void SimulatedAdMediation::SetBannerPlacement(const std::string& unit, const std::string& placement) {
    banners_[unit].banner.placement = placement;
}

// The strip is built even if nothing has loaded yet, and a repeated call keeps the one already
// there. A unit without an entry is ignored.
void SimulatedAdMediation::ShowBanner(const std::string& unit) {
    const auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    BannerState& state = it->second;
    state.banner.shown = true;
    if (!state.strip) BuildBanner(unit, state);
}

// Hiding removes the strip but keeps the entry, so refreshes go on and ShowBanner can build a new
// strip.
void SimulatedAdMediation::HideBanner(const std::string& unit) {
    const auto it = banners_.find(unit);
    if (it == banners_.end()) return;
    it->second.banner.shown = false;
    if (it->second.strip) engine::Destroy(*it->second.strip.Get());
    it->second.strip = nullptr;
}

// The pointer leads into banners_, so it must not be kept across Reset.
const SimulatedAdMediation::Banner* SimulatedAdMediation::banner(const std::string& unit) const {
    const auto it = banners_.find(unit);
    return it == banners_.end() ? nullptr : &it->second.banner;
}

engine::GameObject* SimulatedAdMediation::bannerObject(const std::string& unit) const {
    const auto it = banners_.find(unit);
    return it == banners_.end() ? nullptr : it->second.strip.Get();
}

// Until a load has succeeded there is no info to report, so such a click is dropped, as is one on
// a hidden banner.
void SimulatedAdMediation::ClickBanner(const std::string& unit) {
    const auto it = banners_.find(unit);
    if (it == banners_.end() || !it->second.banner.shown || it->second.banner.loads == 0) return;
    const AdInfo info = it->second.info;
    Queue(0, [this, unit, info] { OnBannerAdClickedEvent.Invoke(unit, info); });
}

void SimulatedAdMediation::BuildBanner(const std::string& unit, BannerState& state) {
    using engine::Vec4;
    engine::GameObject& root = engine::GameObject::Create("HouseBanner");
    engine::DontDestroyOnLoad(root);
    root.AddComponent<engine::RectTransform>();
    // Below a full-screen advert, above every screen of the game.
    root.AddComponent<engine::Canvas>().sortingOrder = kAdvertSortingOrder - 1;
    root.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;

    const bool top = state.banner.position == BannerPosition::TopCenter;
    // The strip hangs on the screen edge and moves inwards by half its height: -97.5 from the top,
    // or 97.5 from the bottom.
    const engine::Vec2 anchor{0.5f, top ? 1.0f : 0.0f};
    engine::RectTransform& strip =
        AddWidget(root, "Strip", anchor, anchor, {0, top ? -kBannerHeight / 2 : kBannerHeight / 2}, {kBannerWidth, kBannerHeight});
    strip.gameObject().AddComponent<engine::UiImage>().color = Vec4(0.13f, 0.55f, 0.85f, 1.0f);
    strip.gameObject().AddComponent<engine::Button>().onClick.AddListener([this, unit] { ClickBanner(unit); });
    AddLabel(strip.gameObject(), "Text", "KART RACE - house banner", 52, {0, 0}, {kBannerWidth - 40, kBannerHeight});
    state.strip = &root;
}

// ---------------------------------------------------------------- consent form

void SimulatedAdMediation::ShowConsentFormForExistingUser(std::function<void(const std::optional<AdError>&)> onCompleted) {
    ++consentFormRequests_;
    // The checks run in this order, so a scripted failure is used up only when the form could
    // otherwise have been shown.
    std::optional<AdError> error;
    if (!initialized_) {
        error = AdError{kNotInitialized, "SDK not initialized"};
    } else if (consent_) {
        error = AdError{kNotReady, "Consent form already showing"};
    } else if (failConsentForms_ > 0) {
        --failConsentForms_;
        error = AdError{kScriptedFailure, "Consent form failed"};
    }
    if (error) {
        Queue(0, [onCompleted, error] {
            if (onCompleted) onCompleted(error);
        });
        return;
    }
    consentDone_ = std::move(onCompleted);
    BuildConsentForm();
    Log("showing consent form");
    // The number ties the headless timer to its own form. If form 4 is answered early and form 5
    // opens, the timer of form 4 finds consentForm_ at 5 and leaves the new form alone.
    const uint64_t form = ++consentForm_;
    if (engine::Application::isHeadless() && settings_.headlessCloseAfter >= 0)
        Queue(settings_.headlessCloseAfter, [this, form] {
            if (consent_ && consentForm_ == form) AnswerConsentForm();
        });
}

bool SimulatedAdMediation::isConsentFormShowing() const { return static_cast<bool>(consent_); }

// Both buttons and the headless timer end here, and the handler hears just that the form
// completed, not which button was pressed. The handler is moved out of consentDone_ first, so when
// it runs it can ask for another form without its own storage being overwritten.
void SimulatedAdMediation::AnswerConsentForm() {
    if (!consent_) return;
    engine::Destroy(*consent_.Get());
    consent_ = nullptr;
    auto done = std::move(consentDone_);
    consentDone_ = nullptr;
    Queue(0, [done] {
        if (done) done(std::nullopt);
    });
}

void SimulatedAdMediation::BuildConsentForm() {
    using engine::Vec4;
    engine::GameObject& root = engine::GameObject::Create("ConsentForm");
    engine::DontDestroyOnLoad(root);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = kAdvertSortingOrder;
    root.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    engine::RectTransform& back = AddWidget(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back.gameObject().AddComponent<engine::UiImage>().color = Vec4(0, 0, 0, 0.7f);
    engine::RectTransform& card = AddWidget(back.gameObject(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 900});
    card.gameObject().AddComponent<engine::UiImage>().color = Vec4(0.97f, 0.97f, 0.97f, 1.0f);
    AddLabel(card.gameObject(), "Title", "Your privacy", 90, {0, 300}, {900, 150}).color = Vec4(0.1f, 0.1f, 0.1f, 1.0f);
    AddLabel(card.gameObject(), "Line", "We and our partners use data\nto show adverts.", 56, {0, 80}, {900, 250}).color =
        Vec4(0.2f, 0.2f, 0.2f, 1.0f);
    // This lambda runs only inside this function, so it may capture by reference. The click
    // listener outlives the function and therefore captures just `this`.
    const auto answer = [&](const std::string& name, const std::string& label, float x) {
        engine::RectTransform& b = AddWidget(card.gameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -280}, {400, 160});
        b.gameObject().AddComponent<engine::UiImage>().color = Vec4(0.13f, 0.55f, 0.85f, 1.0f);
        b.gameObject().AddComponent<engine::Button>().onClick.AddListener([this] { AnswerConsentForm(); });
        AddLabel(b.gameObject(), "Text", label, 60, {0, 0}, {400, 160});
    };
    answer("Accept", "Accept", -220);
    answer("Decline", "Decline", 220);
    consent_ = &root;
}

void SimulatedAdMediation::ShowMediationDebugger() {
    // A second request while the screen is up is ignored. The listing is text put together once,
    // so it shows the state at opening and does not follow later loads.
    if (debugger_) return;
    using engine::Vec4;
    engine::GameObject& root = engine::GameObject::Create("MediationDebugger");
    engine::DontDestroyOnLoad(root);
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>().sortingOrder = kAdvertSortingOrder;
    root.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    engine::RectTransform& back = AddWidget(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    back.gameObject().AddComponent<engine::UiImage>().color = Vec4(0.08f, 0.08f, 0.1f, 0.95f);
    AddLabel(back.gameObject(), "Title", "Mediation debugger", 80, {0, 1050}, {1100, 140});
    // One line per unit the game asked for, with its state.
    std::string lines = std::string("SDK: ") + (initialized_ ? "initialized" : "not initialized") + "\n";
    for (const auto& [unit, slot] : slots_)
        lines += unit + ": " + (slot == Slot::Ready ? "ready" : slot == Slot::Loading ? "loading" : "empty") + "\n";
    for (const auto& [unit, state] : banners_)
        lines += unit + ": banner " + (state.banner.shown ? "shown" : "hidden") + "\n";
    AddLabel(back.gameObject(), "Units", lines, 48, {0, 200}, {1100, 1500}).alignment = engine::TextAnchor::UpperLeft;
    engine::RectTransform& close = AddWidget(back.gameObject(), "Close", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -1000}, {500, 160});
    close.gameObject().AddComponent<engine::UiImage>().color = Vec4(0.13f, 0.55f, 0.85f, 1.0f);
    close.gameObject().AddComponent<engine::Button>().onClick.AddListener([this] { CloseDebugger(); });
    AddLabel(close.gameObject(), "Text", "Close", 60, {0, 0}, {500, 160});
    debugger_ = &root;
    Log("showing mediation debugger");
}

bool SimulatedAdMediation::isDebuggerShowing() const { return static_cast<bool>(debugger_); }

void SimulatedAdMediation::CloseDebugger() {
    if (!debugger_) return;
    engine::Destroy(*debugger_.Get());
    debugger_ = nullptr;
}

void SimulatedAdMediation::OnUpdate(const engine::FrameDelta&) {
    const double now = engine::Time::unscaledTimeAsDouble();
    // A closeAt_ of -1 means that no automatic close is planned.
    if (showing_ && closeAt_ >= 0 && now >= closeAt_) Close();
    // Deliver what is due in the order it was queued; what these deliveries queue waits for a later frame.
    std::vector<Pending> due;
    // Due entries are moved out before any of them runs, because their callbacks may call Queue
    // and change pending_, which would upset this loop.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Due time comes first and seq breaks ties. Entries queued at 5.0 with delays of 0.5 and 0.2,
    // both collected at 6.0, run as 5.2 and then 5.5.
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Pending& p : due) engine::Dispatch("ad mediation event", p.fire);
}

// Clearing banners_ also forgets the generations, so numbering starts over and an old queued
// refresh could match a new banner; emptying pending_ as well rules that out. Settings, the
// generator's position, the request counts and the runtime registration are kept. An event added
// to AdMediation needs its own line here, or its listeners outlive the reset.
void SimulatedAdMediation::Reset() {
    pending_.clear();
    slots_.clear();
    loaded_.clear();
    initializing_ = initialized_ = false;
    showing_ = false;
    closeAt_ = -1;
    advert_ = nullptr;
    failLoads_ = failDisplays_ = failConsentForms_ = 0;
    banners_.clear();
    consent_ = nullptr;
    debugger_ = nullptr;
    consentDone_ = nullptr;
    OnSdkInitializedEvent.RemoveAllListeners();
    OnInterstitialLoadedEvent.RemoveAllListeners();
    OnInterstitialLoadFailedEvent.RemoveAllListeners();
    OnInterstitialAdFailedToDisplayEvent.RemoveAllListeners();
    OnInterstitialHiddenEvent.RemoveAllListeners();
    OnInterstitialDisplayedEvent.RemoveAllListeners();
    OnInterstitialClickedEvent.RemoveAllListeners();
    OnInterstitialAdRevenuePaidEvent.RemoveAllListeners();
    OnRewardedAdLoadedEvent.RemoveAllListeners();
    OnRewardedAdLoadFailedEvent.RemoveAllListeners();
    OnRewardedAdFailedToDisplayEvent.RemoveAllListeners();
    OnRewardedAdDisplayedEvent.RemoveAllListeners();
    OnRewardedAdClickedEvent.RemoveAllListeners();
    OnRewardedAdHiddenEvent.RemoveAllListeners();
    OnRewardedAdReceivedRewardEvent.RemoveAllListeners();
    OnRewardedAdRevenuePaidEvent.RemoveAllListeners();
    OnBannerAdLoadedEvent.RemoveAllListeners();
    OnBannerAdLoadFailedEvent.RemoveAllListeners();
    OnBannerAdClickedEvent.RemoveAllListeners();
    OnBannerAdRevenuePaidEvent.RemoveAllListeners();
}

void SimulatedAdMediation::OnShutdown() { Reset(); }

}  // namespace services
