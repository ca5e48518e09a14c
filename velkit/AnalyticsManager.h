#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/data/JsonFields.h"
#include "velkit/BaseManager.h"

// Records the games played, with their outcome, for the analytics session.
class AnalyticsManager : public BaseManager {
public:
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
    };

    // Opens a game record at this level.
    void OnGameStarted(int level);
    // Closes the game in progress with its outcome and the JSON text of its data; nothing without one.
    void OnGameFinished(bool win, const std::string& data);

    // The game records, in start order.
    const std::vector<GameData>& games() const { return _games; }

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

    // The named counters, in the order they were first counted.
    const std::vector<std::pair<std::string, int>>& events() const { return _events; }
    // The counter's value, 0 when never counted.
    int GetEventCount(const std::string& key) const;
    const std::vector<AdData>& adsInterstitial() const { return _adsInterstitial; }
    const std::vector<AdData>& adsRewarded() const { return _adsRewarded; }
    const std::vector<AdData>& adsBanner() const { return _adsBanner; }

protected:
    void Awake() override;

private:
    // Milliseconds of game time since `t`, truncated.
    static int GetPlaytime(float t);

    std::optional<size_t> _gameD;
    float _gamePlaytime = 0;
    std::vector<GameData> _games;
    std::vector<std::pair<std::string, int>> _events;
    std::vector<AdData> _adsInterstitial;
    std::vector<AdData> _adsRewarded;
    std::vector<AdData> _adsBanner;
};
