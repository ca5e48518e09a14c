/*
 * Gathers one play session's figures in memory (device data, games, event counts, advert records,
 * frame rates) and posts them as a single JSON document when the app pauses or quits. Start fills
 * the data that outlives a session and opens the first one; a resume opens another. Recording
 * calls go through GetSession, which creates a session when there is none, so they also work
 * before Start. Update feeds the frame counters, split by whether an advert is on screen.
 * SessionEnd completes the record, sends it and drops it, together with the index of the running
 * game.
 */
#include "velkit/AnalyticsManager.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceIdentifier.h"
#include "engine/device/DeviceInfo.h"
#include "velkit/AdsManager.h"
#include "velkit/Mmp/AttributionSdkManager.h"
#include "velkit/Mmp/MmpManager.h"
#include "velkit/PushNotificationManager.h"
#include "velkit/RequestManager.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(AnalyticsManager, -15);

namespace {

// Nearest integer, halves to even.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Frames per second of `count` frames over `seconds`, in single precision; 0 without either.
int FramesPerSecond(int count, float seconds) {
    // Guards the division: before the first counted frame both values are 0.
    if (count == 0 || seconds == 0) return 0;
    // 600 frames over 10.2 seconds give 58.8, so 59; 50 frames over 4 seconds give 12.5, which
    // goes to the even 12.
    return RoundHalfEven(static_cast<float>(count) / seconds);
}

// The request manager is mandatory, so its absence throws; the advert and push managers are
// optional and their callers test for null.
RequestManager& Requests(ZDManager& hub) {
    if (RequestManager* requests = hub.requestManager()) return *requests;
    throw std::runtime_error("[Velkit] AnalyticsManager : requestManager is not registered");
}

// The list getters return references, so they need an object that outlives the call to refer to
// when no session is open.
const std::vector<AnalyticsManager::AdData> kNoAds;
const std::vector<AnalyticsManager::GameData> kNoGames;

}  // namespace

void AnalyticsManager::Awake() { RequireHub()._analyticsManager = this; }

// Needs the request manager in the hub. The session may already exist here if an event was
// recorded earlier; SessionStart then keeps it with its contents.
void AnalyticsManager::Start() {
    RequestManager& requests = Requests(RequireHub());
    _appData.device_key = requests.GetDeviceKey();
    _appData.device_advertising_id = requests.GetAdvertisingId();
    _appData.device_model = engine::DeviceInfo::deviceModel();
    _appData.device_os_version = engine::DeviceInfo::operatingSystem();
    _appData.device_memory_size = engine::DeviceInfo::systemMemorySize();
    _appData.device_processor_count = engine::DeviceInfo::processorCount();
    _appData.device_processor_frequency = engine::DeviceInfo::processorFrequency();
    _appData.device_processor_type = engine::DeviceInfo::processorType();
    _appData.device_platform = requests.GetDevicePlatform();
    _appData.game_key = requests.GetGameKey();
    _appData.game_version = requests.GetGameVersion();
    _appData.game_ab_testing = requests.GetGameAbTesting();
    _appData.sdk_version = ZDConfig::VERSION;
    SessionStart();
    // Set last: until then a pause or a quit sends nothing, so no record goes out with the device
    // fields half filled.
    _onStart = true;
}

void AnalyticsManager::Update() {
    // Unscaled time, because an advert sets the time scale to 0 and its frames would otherwise add
    // no time.
    const float frameTime = engine::Time::unscaledDeltaTime();
    // The first TIME_LOAD_NB frames count as loading and stay out of both frame rates, which slow
    // start-up frames would pull down.
    if (_timeNb < TIME_LOAD_NB) {
        _timeLoad += frameTime;
        ++_timeNb;
        return;
    }
    AdsManager* ads = RequireHub().adsManager();
    if (ads && ads->IsInterstitialOrRewardedVisible()) {
        _fpsAdsTime += frameTime;
        ++_fpsAdsNb;
    } else {
        _fpsNoAdsTime += frameTime;
        ++_fpsNoAdsNb;
    }
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (!_onStart) return;
    if (paused) {
        // Each pause closes the session, since a mobile system may end a background app without
        // further notice. The resume starts a new one with its own key.
        SessionEnd();
        pauseTime = std::chrono::system_clock::now();
        return;
    }
    SessionStart();
    // The first frame after a pause carries the whole pause as its real time.
    _fpsNoAdsTime -= std::chrono::duration<float>(std::chrono::system_clock::now() - pauseTime).count();
    // Takes back that long frame's count as well. With 600 frames in 10 seconds before a 30-second
    // pause, the counters stand at 599 and -20 until Update adds the frame, then return to 600 and
    // 10.
    --_fpsNoAdsNb;
}

void AnalyticsManager::OnApplicationQuit() {
    BaseManager::OnApplicationQuit();
    // After a pause the session is already gone, so quitting from the background doesn't send it
    // twice.
    SessionEnd();
}

void AnalyticsManager::SessionStart() {
    if (_appData.session) return;
    GetSession();
    DebugSession();
}

AnalyticsManager::SessionData& AnalyticsManager::GetSession() {
    if (!_appData.session) {
        // Assigned rather than emplaced: clang judges the nested type not default-constructible inside
        // the enclosing class, where the optional was declared.
        _appData.session = SessionData();
        SessionData& session = *_appData.session;
        _sessionPlaytime = engine::Time::time();
        // From the system's entropy: the game's seeded sequence stays as it was.
        session.key = engine::DeviceIdentifier::Generate();
        session.bundleID = engine::DeviceInfo::applicationIdentifier();
        session.mmp = GetMMP();
        session.mediation = "APPLOVIN";
        session.installerName = engine::DeviceInfo::installerName();
        session.subplatform = "Google";
    }
    // Refreshed on every call, not just at creation, so attribution data that arrives during the
    // session still gets into it.
    _appData.session->tenjin = CurrentAttribution();
    return *_appData.session;
}

// Returns a copy, or empty data when any link of the chain is missing. It uses zdManager() with a
// null test, so recording an event doesn't depend on the hub.
AnalyticsManager::AttributionData AnalyticsManager::CurrentAttribution() const {
    ZDManager* hub = zdManager();
    MmpManager* mmp = hub ? hub->mmpManager() : nullptr;
    AttributionSdkManager* attribution = mmp ? mmp->attributionSdkManager.Get() : nullptr;
    return attribution ? attribution->attributionData : AttributionData{};
}

void AnalyticsManager::SessionEnd() {
    if (!_onStart || !_appData.session) return;
    ZDManager& hub = RequireHub();
    RequestManager& requests = Requests(hub);
    _appData.device_advertising_id = requests.GetAdvertisingId();
    // Called for its side effect too: it brings the attribution up to date just before sending.
    SessionData& session = GetSession();
    session.is_first = hub.IsFirstTimeAppLaunched();
    session.is_consent_flow_shown = false;
    session.consent_flow_status = 0;
    session.playtime = GetPlaytime(_sessionPlaytime);
    // Rounded to whole seconds, whereas the play times are in milliseconds. SessionEnd leaves
    // these counters and the frame counts as they are, so they carry on into the next session.
    session.time_load = RoundHalfEven(_timeLoad);
    session.time_ads = RoundHalfEven(_fpsAdsTime);
    session.time_no_ads = RoundHalfEven(_fpsNoAdsTime);
    session.fps = GetFps();
    session.fps_ads = GetFpsAds();
    session.fps_no_ads = GetFpsNoAds();
    AdsManager* ads = hub.adsManager();
    session.app_tracking_status = ads ? ads->GetAppTrackingStatus() : "";
    PushNotificationManager* push = hub.pushNotificationManager();
    session.push_notif_status = push ? push->GetStatus() : "";
    // A game still running goes out as "START" with its play time so far.
    if (!session.games.empty() && session.games.back().playtime == 0)
        session.games.back().playtime = GetPlaytime(_gamePlaytime);
    // The JSON text is built here, before the reset below destroys the session. No callback is
    // passed, so the outcome of the post isn't looked at.
    requests.SendPost(GetUrlEmpty("session"), GetAppJson(), nullptr);
    DebugSession();
    _appData.session.reset();
    // The index refers to this session's games and must go with them. A game that spans a pause
    // therefore has no entry in the next session, and its finish is ignored there.
    _gameD.reset();
}

void AnalyticsManager::OnGameStarted(int level) {
    SessionData& session = GetSession();
    // A game still running keeps "START" and gets its play time so far.
    if (_gameD) session.games[*_gameD].playtime = GetPlaytime(_gamePlaytime);
    GameData game;
    game.level = level;
    session.games.push_back(game);
    // An index rather than a pointer, because a later push_back may move the games in memory.
    _gameD = session.games.size() - 1;
    _gamePlaytime = engine::Time::time();
    // Counts games started but not finished, as OnGameFinished takes one off: three starts, one
    // win and one loss leave nb_start 1, nb_win 1 and nb_lose 1.
    ++session.nb_start;
    DebugSession();
}

void AnalyticsManager::OnGameFinished(bool win, const std::string& data) {
    // Ignores a finish without a running game, such as a second call for the same one, which would
    // otherwise lower nb_start again.
    if (!_gameD || !_appData.session) return;
    SessionData& session = *_appData.session;
    GameData& game = session.games[*_gameD];
    game.data = data;
    game.playtime = GetPlaytime(_gamePlaytime);
    --session.nb_start;
    if (win) {
        game.status = "WIN";
        ++session.nb_win;
    } else {
        game.status = "LOSE";
        ++session.nb_lose;
    }
    _gameD.reset();
    DebugSession();
}

// `t` is an earlier reading of the same clock. The result is in milliseconds, cut rather than
// rounded: 12.5 seconds give 12500.
int AnalyticsManager::GetPlaytime(float t) { return static_cast<int>((engine::Time::time() - t) * 1000.0f); }

// Pools frames and time instead of averaging the two rates: 300 frames in 5 seconds with adverts
// and 600 in 20 without give 900 / 25 = 36, not the 45 between 60 and 30.
int AnalyticsManager::GetFps() const { return FramesPerSecond(_fpsAdsNb + _fpsNoAdsNb, _fpsAdsTime + _fpsNoAdsTime); }
int AnalyticsManager::GetFpsNoAds() const { return FramesPerSecond(_fpsNoAdsNb, _fpsNoAdsTime); }
int AnalyticsManager::GetFpsAds() const { return FramesPerSecond(_fpsAdsNb, _fpsAdsTime); }

std::string AnalyticsManager::GetMMP() const {
    ZDManager* hub = zdManager();
    return hub && hub->zdConfig && hub->zdConfig->MmpAttribution ? "TENJIN" : "";
}

std::string AnalyticsManager::GetUrlEmpty(const std::string& path) const {
    return Requests(RequireHub()).GetUrlEmpty("analytics/" + path);
}

std::string AnalyticsManager::GetAppJson() const { return engine::WriteJson(engine::Json(_appData)); }

std::string AnalyticsManager::GetSessionJson() const {
    return _appData.session ? engine::WriteJson(engine::Json(*_appData.session), 4) : "null";
}

void AnalyticsManager::DebugSession() const {
    // With SHOW_DEBUG off the statement is discarded at compile time, so the frequent calls don't
    // build the JSON.
    if constexpr (SHOW_DEBUG) engine::Log::Info("DebugSession " + GetSessionJson());
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
    // Checked before AddEvent, so a rejected key neither opens a session nor leaves an entry. Key
    // 7 is counted as "custom_event_7".
    if (key < 0 || key > 63) {
        engine::Log::Error(
            "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have it between 0 "
            "and 63 included");
        return;
    }
    AddEvent("custom_event_" + std::to_string(key), amount);
}

// Keeps one entry per name, in order of first use, and sums the amounts: adding 1 and then 2 under
// one key leaves a single entry of 3.
void AnalyticsManager::AddEvent(const std::string& key, int amount) {
    auto& counts = GetSession().events.counts;
    bool found = false;
    for (auto& [name, count] : counts) {
        if (name == key) {
            count += amount;
            found = true;
            break;
        }
    }
    if (!found) counts.emplace_back(key, amount);
    DebugSession();
}

// Unlike AddEvent, reading never opens a session; an unknown name and a missing session both give
// 0.
int AnalyticsManager::GetEventCount(const std::string& key) const {
    if (!_appData.session) return 0;
    for (const auto& [name, count] : _appData.session->events.counts)
        if (name == key) return count;
    return 0;
}

// The reference points into the open session and dies with it at SessionEnd, so callers that need
// the list longer must copy it. The same holds for the advert lists below.
const std::vector<AnalyticsManager::GameData>& AnalyticsManager::games() const {
    return _appData.session ? _appData.session->games : kNoGames;
}
const std::vector<AnalyticsManager::AdData>& AnalyticsManager::adsInterstitial() const {
    return _appData.session ? _appData.session->ads_interstitial : kNoAds;
}
const std::vector<AnalyticsManager::AdData>& AnalyticsManager::adsRewarded() const {
    return _appData.session ? _appData.session->ads_rewarded : kNoAds;
}
const std::vector<AnalyticsManager::AdData>& AnalyticsManager::adsBanner() const {
    return _appData.session ? _appData.session->ads_banner : kNoAds;
}

void AnalyticsManager::InterstitialShow() { AddEvent("interstitial_show", 1); }
void AnalyticsManager::InterstitialClick() { AddEvent("interstitial_click", 1); }
// Shows and clicks are only counted by name, while advert data is kept as one record per call,
// repeats included.
void AnalyticsManager::AddInterstitialAdData(const AdData& adData) { GetSession().ads_interstitial.push_back(adData); }
void AnalyticsManager::RewardedShow() { AddEvent("rewarded_show", 1); }
void AnalyticsManager::RewardedClick() { AddEvent("rewarded_click", 1); }
void AnalyticsManager::AddRewardedAdData(const AdData& adData) { GetSession().ads_rewarded.push_back(adData); }
void AnalyticsManager::BannerShow() { AddEvent("banner_show", 1); }
void AnalyticsManager::BannerClick() { AddEvent("banner_click", 1); }
void AnalyticsManager::AddBannerAdData(const AdData& adData) { GetSession().ads_banner.push_back(adData); }
void AnalyticsManager::InappAdShow() { AddEvent("inapp_show", 1); }
void AnalyticsManager::InappAdClick() { AddEvent("inapp_click", 1); }
void AnalyticsManager::AddInappAdAdData(const AdData& adData) { GetSession().ads_inapp.push_back(adData); }
