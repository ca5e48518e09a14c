#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/data/JsonFields.h"
#include "velkit/BaseManager.h"

// Records one analytics session per foreground period of the application and posts it to the games API
// when the period ends (at pause and at quit): device and game identity, play time, loading time,
// frame-rate statistics with and without an advert on screen, the games played with their outcome, event
// counters, advert revenue records and the attribution service's deep-link record. Nothing is kept on
// the device: a session that is not posted is lost.
class AnalyticsManager : public BaseManager {
public:
    static constexpr bool SHOW_DEBUG = false;
    // Frames at the start of the run whose time counts as loading time.
    static constexpr int TIME_LOAD_NB = 10;

    struct GameData {
        int level = 0;
        std::string data = "{}";
        std::string status = "START";
        int playtime = 0;

        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("level", &GameData::level), engine::Field("data", &GameData::data),
                                   engine::Field("status", &GameData::status),
                                   engine::Field("playtime", &GameData::playtime));
        }
    };

    // One advert revenue record of the session.
    struct AdData {
        float revenue = 0;
        std::string country_code;
        std::optional<std::string> currency;  // never set
        std::string network_name;
        std::string ad_unit_id;
        std::string network_placement;
        std::string placement;
        std::string creative_id;

        static constexpr auto Fields() {
            using A = AdData;
            using engine::Field;
            return std::make_tuple(Field("revenue", &A::revenue), Field("country_code", &A::country_code),
                                   Field("currency", &A::currency), Field("network_name", &A::network_name),
                                   Field("ad_unit_id", &A::ad_unit_id),
                                   Field("network_placement", &A::network_placement),
                                   Field("placement", &A::placement), Field("creative_id", &A::creative_id));
        }
    };

    // The attribution service's answer about where the install came from.
    struct AttributionData {
        bool is_init = false;
        std::optional<std::string> advertising_id;
        std::optional<std::string> ad_network;
        std::optional<std::string> campaign_id;
        std::optional<std::string> campaign_name;
        std::optional<std::string> site_id;
        std::optional<std::string> referrer;
        std::optional<std::string> deferred_deeplink_url;
        bool clicked_tenjin_link = false;
        bool is_first_session = false;

        static constexpr auto Fields() {
            using A = AttributionData;
            using engine::Field;
            return std::make_tuple(Field("is_init", &A::is_init), Field("advertising_id", &A::advertising_id),
                                   Field("ad_network", &A::ad_network), Field("campaign_id", &A::campaign_id),
                                   Field("campaign_name", &A::campaign_name), Field("site_id", &A::site_id),
                                   Field("referrer", &A::referrer),
                                   Field("deferred_deeplink_url", &A::deferred_deeplink_url),
                                   Field("clicked_tenjin_link", &A::clicked_tenjin_link),
                                   Field("is_first_session", &A::is_first_session));
        }
    };

    // Named counters, written as one object whose members keep the order of their first count.
    struct EventCounts {
        std::vector<std::pair<std::string, int>> counts;

        friend void to_json(engine::Json& json, const EventCounts& events) {
            json = engine::Json::object();
            for (const auto& [name, count] : events.counts) json[name] = count;
        }
        friend void from_json(const engine::Json& json, EventCounts& events) {
            events.counts.clear();
            for (const auto& [name, count] : json.items()) events.counts.emplace_back(name, count.get<int>());
        }
    };

    struct SessionData {
        std::string key;
        bool is_first = false;
        bool is_consent_flow_shown = false;
        int consent_flow_status = 0;
        int nb_start = 0;
        int nb_win = 0;
        int nb_lose = 0;
        int playtime = 0;
        int time_load = 0;
        int time_no_ads = 0;
        int time_ads = 0;
        int fps = 0;
        int fps_no_ads = 0;
        int fps_ads = 0;
        std::optional<std::string> app_tracking_status;
        std::optional<std::string> push_notif_status;
        AttributionData tenjin;
        std::string bundleID;
        std::string mmp;
        std::string mediation;
        std::string installerName;
        std::string subplatform;
        EventCounts events;
        std::vector<GameData> games;
        std::vector<engine::Json> inApps;
        std::vector<AdData> ads_interstitial;
        std::vector<AdData> ads_rewarded;
        std::vector<AdData> ads_banner;
        std::vector<AdData> ads_inapp;

        static constexpr auto Fields() {
            using S = SessionData;
            using engine::Field;
            return std::make_tuple(
                Field("key", &S::key), Field("is_first", &S::is_first),
                Field("is_consent_flow_shown", &S::is_consent_flow_shown),
                Field("consent_flow_status", &S::consent_flow_status), Field("nb_start", &S::nb_start),
                Field("nb_win", &S::nb_win), Field("nb_lose", &S::nb_lose), Field("playtime", &S::playtime),
                Field("time_load", &S::time_load), Field("time_no_ads", &S::time_no_ads),
                Field("time_ads", &S::time_ads), Field("fps", &S::fps), Field("fps_no_ads", &S::fps_no_ads),
                Field("fps_ads", &S::fps_ads), Field("app_tracking_status", &S::app_tracking_status),
                Field("push_notif_status", &S::push_notif_status), Field("tenjin", &S::tenjin),
                Field("bundleID", &S::bundleID), Field("mmp", &S::mmp), Field("mediation", &S::mediation),
                Field("installerName", &S::installerName), Field("subplatform", &S::subplatform),
                Field("events", &S::events), Field("games", &S::games), Field("inApps", &S::inApps),
                Field("ads_interstitial", &S::ads_interstitial), Field("ads_rewarded", &S::ads_rewarded),
                Field("ads_banner", &S::ads_banner), Field("ads_inapp", &S::ads_inapp));
        }
    };

    // The document that is posted.
    struct AppData {
        std::string device_key;
        int device_platform = 0;
        std::string device_advertising_id;
        std::string device_model;
        std::string device_os_version;
        int device_memory_size = 0;
        int device_processor_count = 0;
        int device_processor_frequency = 0;
        std::string device_processor_type;
        std::string game_key;
        std::string game_version;
        std::string game_ab_testing;
        std::string sdk_version;
        std::optional<SessionData> session;

        static constexpr auto Fields() {
            using D = AppData;
            using engine::Field;
            return std::make_tuple(
                Field("device_key", &D::device_key), Field("device_platform", &D::device_platform),
                Field("device_advertising_id", &D::device_advertising_id), Field("device_model", &D::device_model),
                Field("device_os_version", &D::device_os_version), Field("device_memory_size", &D::device_memory_size),
                Field("device_processor_count", &D::device_processor_count),
                Field("device_processor_frequency", &D::device_processor_frequency),
                Field("device_processor_type", &D::device_processor_type), Field("game_key", &D::game_key),
                Field("game_version", &D::game_version), Field("game_ab_testing", &D::game_ab_testing),
                Field("sdk_version", &D::sdk_version), Field("session", &D::session));
        }
    };

    // Opens a game record at this level.
    void OnGameStarted(int level);
    // Closes the game in progress with its outcome and the JSON text of its data; nothing without one.
    void OnGameFinished(bool win, const std::string& data);

    // Adds `amount` to the counter "custom_event_" + key, for keys 0 to 63.
    void AddCustomEvent(int key, int amount);
    // Adds `amount` to the named counter.
    void AddEvent(const std::string& key, int amount);
    void InterstitialShow();
    void InterstitialClick();
    void AddInterstitialAdData(const AdData& adData);
    void RewardedShow();
    void RewardedClick();
    void AddRewardedAdData(const AdData& adData);
    void BannerShow();
    void BannerClick();
    void AddBannerAdData(const AdData& adData);
    void InappAdShow();
    void InappAdClick();
    void AddInappAdAdData(const AdData& adData);

    // The open session, if any (read only; record calls open one).
    const SessionData* session() const { return _appData.session ? &*_appData.session : nullptr; }
    const AppData& appData() const { return _appData; }
    // The compact JSON of the device record with its session: the posted body.
    std::string GetAppJson() const;
    // The open session's game records, counters and advert records (empty without a session).
    const std::vector<GameData>& games() const;
    int GetEventCount(const std::string& key) const;
    const std::vector<AdData>& adsInterstitial() const;
    const std::vector<AdData>& adsRewarded() const;
    const std::vector<AdData>& adsBanner() const;

    int GetFps() const;
    int GetFpsNoAds() const;
    int GetFpsAds() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SessionStart();
    void SessionEnd();
    SessionData& GetSession();
    // Milliseconds of game time since `t`, truncated.
    static int GetPlaytime(float t);
    std::string GetMMP() const;
    std::string GetUrlEmpty(const std::string& path) const;
    std::string GetSessionJson() const;
    void DebugSession() const;
    AttributionData CurrentAttribution() const;

    bool _onStart = false;
    AppData _appData;
    std::optional<size_t> _gameD;
    float _gamePlaytime = 0;
    float _sessionPlaytime = 0;
    float _timeLoad = 0;
    int _timeNb = 0;
    float _fpsNoAdsTime = 0;
    int _fpsNoAdsNb = 0;
    float _fpsAdsTime = 0;
    int _fpsAdsNb = 0;
    std::chrono::system_clock::time_point pauseTime;
};
