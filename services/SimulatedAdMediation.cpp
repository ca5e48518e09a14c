#include "services/SimulatedAdMediation.h"

#include <algorithm>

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

}  // namespace

AdMediation& AdMediation::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_unique<SimulatedAdMediation>();
    return *current;
}

std::unique_ptr<AdMediation> AdMediation::SetCurrent(std::unique_ptr<AdMediation> mediation) {
    auto& current = CurrentSlot();
    std::unique_ptr<AdMediation> previous = std::move(current);
    current = std::move(mediation);
    return previous;
}

SimulatedAdMediation::SimulatedAdMediation() : SimulatedAdMediation(Settings{}) {}

SimulatedAdMediation::SimulatedAdMediation(Settings settings) : settings_(std::move(settings)), rng_(settings_.seed) {}

SimulatedAdMediation::~SimulatedAdMediation() {
    if (registered_) engine::Runtime::Get().RemoveSystem(*this);
}

void SimulatedAdMediation::Register() {
    if (registered_) return;
    engine::Runtime::Get().AddSystem(*this);
    registered_ = true;
}

void SimulatedAdMediation::Log(const std::string& message) const {
    if (verbose_) engine::Log::Info("[AdMediation] " + message);
}

void SimulatedAdMediation::Queue(float delay, std::function<void()> fire) {
    Register();
    pending_.push_back({engine::Time::unscaledTimeAsDouble() + std::max(0.0f, delay), ++seq_, std::move(fire)});
}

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

SdkConfiguration SimulatedAdMediation::GetSdkConfiguration() const {
    return {settings_.countryCode, initialized_ ? settings_.geography : ConsentFlowUserGeography::Unknown};
}

AdInfo SimulatedAdMediation::MakeInfo(const std::string& unit) {
    std::uniform_real_distribution<double> revenue(settings_.minRevenue, std::max(settings_.minRevenue, settings_.maxRevenue));
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.adFormat = "INTER";
    info.networkName = "House";
    info.networkPlacement = "house_interstitial";
    info.placement = "";
    info.creativeIdentifier = "house-" + std::to_string(++creatives_);
    info.revenue = revenue(rng_);
    return info;
}

void SimulatedAdMediation::LoadInterstitial(const std::string& unit) {
    ++loadRequests_;
    Slot& slot = slots_[unit];
    // A real network ignores a load while one is under way or waiting to be shown.
    if (slot != Slot::Empty) return;
    if (!initialized_) {
        Queue(0, [this, unit] { OnInterstitialLoadFailedEvent.Invoke(unit, {kNotInitialized, "SDK not initialized"}); });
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
        fails = chance(rng_) >= settings_.fillRate;
    }
    Log("loading interstitial " + unit);
    Queue(settings_.loadLatency, [this, unit, fails, error] {
        if (fails) {
            slots_[unit] = Slot::Empty;
            Log(error.message + " for " + unit);
            OnInterstitialLoadFailedEvent.Invoke(unit, error);
            return;
        }
        slots_[unit] = Slot::Ready;
        loaded_[unit] = MakeInfo(unit);
        Log("loaded interstitial " + unit);
        OnInterstitialLoadedEvent.Invoke(unit, loaded_[unit]);
    });
}

bool SimulatedAdMediation::IsInterstitialReady(const std::string& unit) const {
    const auto it = slots_.find(unit);
    return it != slots_.end() && it->second == Slot::Ready && !showing_;
}

void SimulatedAdMediation::ShowInterstitial(const std::string& unit) {
    ++showRequests_;
    const bool ready = IsInterstitialReady(unit);
    AdInfo info = ready ? loaded_[unit] : AdInfo{unit, "INTER", "", "", "", "", 0};
    if (!ready || failDisplays_ > 0) {
        if (ready) {
            --failDisplays_;
            // The failed advert is spent, as a real one is.
            slots_[unit] = Slot::Empty;
        }
        const AdError error = ready ? AdError{kScriptedFailure, "Display failed"} : AdError{kNotReady, "Ad not ready"};
        Queue(0, [this, unit, error, info] { OnInterstitialAdFailedToDisplayEvent.Invoke(unit, error, info); });
        return;
    }
    slots_[unit] = Slot::Empty;
    showing_ = true;
    showingUnit_ = unit;
    showingInfo_ = info;
    closeAt_ = -1;
    BuildAdvert();
    Log("showing interstitial " + unit);
    Queue(0, [this, unit, info] {
        OnInterstitialDisplayedEvent.Invoke(unit, info);
        OnInterstitialAdRevenuePaidEvent.Invoke(unit, info);
        if (showing_ && engine::Application::isHeadless() && settings_.headlessCloseAfter >= 0)
            closeAt_ = engine::Time::unscaledTimeAsDouble() + settings_.headlessCloseAfter;
    });
}

void SimulatedAdMediation::BuildAdvert() {
    using engine::Vec2;
    using engine::Vec4;
    engine::GameObject& root = engine::GameObject::Create("HouseAdvert");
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
    cardImage.raycastTarget = false;
    AddLabel(card.gameObject(), "Title", "KART RACE", 120, {0, 380}, {900, 200});
    AddLabel(card.gameObject(), "Line", "Race every map.\nBeat every time.", 70, {0, 60}, {900, 300});
    AddLabel(card.gameObject(), "Notice", "House advert", 48, {0, -480}, {900, 100});

    engine::RectTransform& close = AddWidget(root, "Close", {1, 1}, {1, 1}, {-110, -150}, {140, 140});
    close.gameObject().AddComponent<engine::UiImage>().color = Vec4(1, 1, 1, 0.9f);
    close.gameObject().AddComponent<engine::Button>().onClick.AddListener([this] { Close(); });
    AddLabel(close.gameObject(), "X", "X", 80, {0, 0}, {140, 140}).color = Vec4(0.1f, 0.1f, 0.1f, 1.0f);
    advert_ = &root;
}

engine::GameObject* SimulatedAdMediation::advertObject() const { return advert_.Get(); }

void SimulatedAdMediation::Click() {
    if (!showing_) return;
    const std::string unit = showingUnit_;
    const AdInfo info = showingInfo_;
    Queue(0, [this, unit, info] { OnInterstitialClickedEvent.Invoke(unit, info); });
}

void SimulatedAdMediation::Close() {
    if (!showing_) return;
    showing_ = false;
    closeAt_ = -1;
    // The click that closes the advert is still being dispatched: the object goes at the end of the frame.
    if (advert_) engine::Destroy(*advert_.Get());
    advert_ = nullptr;
    Log("closed interstitial " + showingUnit_);
    const std::string unit = showingUnit_;
    const AdInfo info = showingInfo_;
    Queue(0, [this, unit, info] { OnInterstitialHiddenEvent.Invoke(unit, info); });
}

void SimulatedAdMediation::OnUpdate() {
    const double now = engine::Time::unscaledTimeAsDouble();
    if (showing_ && closeAt_ >= 0 && now >= closeAt_) Close();
    // Deliver what is due in the order it was queued; what these deliveries queue waits for a later frame.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Pending& p : due) engine::Dispatch("ad mediation event", p.fire);
}

void SimulatedAdMediation::Reset() {
    pending_.clear();
    slots_.clear();
    loaded_.clear();
    initializing_ = initialized_ = false;
    showing_ = false;
    closeAt_ = -1;
    advert_ = nullptr;
    failLoads_ = failDisplays_ = 0;
    OnSdkInitializedEvent.RemoveAllListeners();
    OnInterstitialLoadedEvent.RemoveAllListeners();
    OnInterstitialLoadFailedEvent.RemoveAllListeners();
    OnInterstitialAdFailedToDisplayEvent.RemoveAllListeners();
    OnInterstitialHiddenEvent.RemoveAllListeners();
    OnInterstitialDisplayedEvent.RemoveAllListeners();
    OnInterstitialClickedEvent.RemoveAllListeners();
    OnInterstitialAdRevenuePaidEvent.RemoveAllListeners();
}

void SimulatedAdMediation::OnShutdown() { Reset(); }

}  // namespace services
