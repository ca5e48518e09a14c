#include "velkit/AnalyticsManager.h"

#include "engine/core/Time.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(AnalyticsManager, -15);

void AnalyticsManager::Awake() { RequireHub()._analyticsManager = this; }

int AnalyticsManager::GetPlaytime(float t) { return static_cast<int>((engine::Time::time() - t) * 1000.0f); }

void AnalyticsManager::OnGameStarted(int level) {
    // A game still running keeps "START" and gets its play time so far.
    if (_gameD) _games[*_gameD].playtime = GetPlaytime(_gamePlaytime);
    GameData game;
    game.level = level;
    _games.push_back(game);
    _gameD = _games.size() - 1;
    _gamePlaytime = engine::Time::time();
}

void AnalyticsManager::OnGameFinished(bool win, const std::string& data) {
    if (!_gameD) return;
    GameData& game = _games[*_gameD];
    game.data = data;
    game.playtime = GetPlaytime(_gamePlaytime);
    game.status = win ? "WIN" : "LOSE";
    _gameD.reset();
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
    if (key < 0 || key > 63) return;
    AddEvent("custom_event_" + std::to_string(key), amount);
}

void AnalyticsManager::AddEvent(const std::string& key, int amount) {
    for (auto& [name, count] : _events) {
        if (name == key) {
            count += amount;
            return;
        }
    }
    _events.emplace_back(key, amount);
}

int AnalyticsManager::GetEventCount(const std::string& key) const {
    for (const auto& [name, count] : _events)
        if (name == key) return count;
    return 0;
}

void AnalyticsManager::InterstitialShow() { AddEvent("interstitial_show", 1); }

void AnalyticsManager::InterstitialClick() { AddEvent("interstitial_click", 1); }

void AnalyticsManager::AddInterstitialAdData(const AdData& adData) { _adsInterstitial.push_back(adData); }

void AnalyticsManager::RewardedShow() { AddEvent("rewarded_show", 1); }

void AnalyticsManager::RewardedClick() { AddEvent("rewarded_click", 1); }

void AnalyticsManager::AddRewardedAdData(const AdData& adData) { _adsRewarded.push_back(adData); }

void AnalyticsManager::BannerShow() { AddEvent("banner_show", 1); }

void AnalyticsManager::BannerClick() { AddEvent("banner_click", 1); }

void AnalyticsManager::AddBannerAdData(const AdData& adData) { _adsBanner.push_back(adData); }
