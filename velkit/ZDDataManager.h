#pragma once

#include <map>
#include <string>
#include <vector>

#include "velkit/BaseManager.h"

// The service library's persisted state: counters, the player's switches and volumes, language, A/B sample,
// advertising identifier, advert counters, revenue accumulator, first-start time stamp and the
// once-per-install milestone flags. Every value is read from and written to the typed store when asked for.
class ZDDataManager : public BaseManager {
public:
    static inline const std::string PLAYER_LAUNCH_COUNT = "ZD_PLAYER_LAUNCH_COUNT";
    static inline const std::string PLAYER_GAME_COUNT = "ZD_PLAYER_GAME_COUNT";
    static inline const std::string ADVERTISING_ID = "ADVERTISING_ID";
    static inline const std::string VIBRATION = "VIBRATION";
    static inline const std::string SOUNDEFFECT = "SOUNDEFFECT";
    static inline const std::string SOUNDEFFECT_VOLUME = "SOUNDEFFECT_VOLUME";
    static inline const std::string SOUNDMUSIC = "SOUNDMUSIC";
    static inline const std::string SOUNDMUSIC_VOLUME = "SOUNDMUSIC_VOLUME";
    static inline const std::string AB_PLAYER_SAMPLE = "ZD_PLAYER_SAMPLE";
    static inline const std::string ASHFALL_REVENUE = "ASHFALL_REVENUE";
    static inline const std::string LANGUAGE = "LANGUAGE";
    static inline const std::string INTERSTITIALS_NB = "INTERSTITIALS_NB";
    static inline const std::string REWARDEDS_NB = "REWARDEDS_NB";
    static inline const std::string TIMESTAMP = "TIMESTAMP";
    static inline const std::string DEBUG_OPENED = "DEBUG_OPENED";
    static inline const std::string MMP_EVENT = "MMP_EVENT_";

    static inline const bool DEFAULT_VIBRATION = true;
    static inline const bool DEFAULT_SOUNDEFFECT = true;
    static inline const bool DEFAULT_SOUNDMUSIC = true;

    int GetPlayerLaunchCount() const;
    void IncrementPlayerLaunchCount();
    int GetPlayerGameCount() const;
    void IncrementPlayerGameCount();

    std::string GetAdvertisingId() const;
    void SetAdvertisingId(const std::string& id);

    bool GetVibration() const;
    void SetVibration(bool enable);
    // The stored switch, and a volume other than 0.
    bool GetSoundEffect() const;
    void SetSoundEffect(bool enable);
    void ToggleSoundEffect();
    float GetSoundEffectVolume() const;
    void SetSoundEffectVolume(float volume);
    // The stored switch alone (the volume is not consulted).
    bool GetSoundMusic() const;
    void SetSoundMusic(bool enable);
    void ToggleSoundMusic();
    float GetSoundMusicVolume() const;
    void SetSoundMusicVolume(float volume);

    std::string GetPlayerSample() const;
    void SetPlayerSample(const std::string& sample);
    bool HasPlayerSample() const;
    void DeletePlayerSample();

    std::map<std::string, double> GetAshfallRevenue() const;
    void SetAshfallRevenue(const std::map<std::string, double>& dict);

    std::string GetLanguage() const;
    void SetLanguage(const std::string& lang);
    bool HasLanguage() const;

    int GetInterstitialsNb() const;
    void IncrementInterstitialsNb();
    int GetRewardedsNb() const;
    void IncrementRewardedsNb();

    // A finished game: milestones of the level when won, then "zd_level_finished" either way.
    void IncrementLevelPlayed(int level, bool win);

    // Seconds since the first start on this install.
    int GetDiffTimestamp() const;

    bool GetDebugWindowOpened() const;
    void SetDebugWindowOpened(bool value = true);

    bool IsMmpEventSent(const std::string& name) const;
    void SetMmpEventSent(const std::string& name, bool value = true);

protected:
    void Awake() override;

private:
    void SetPlayerLaunchCount(int amount);
    void SetPlayerGameCount(int amount);
    static int GetTimestamp();
    // Sends the milestone event named `value` + `suffix` when `value` is one of `milestones`, once per install.
    void CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& suffix);

    std::vector<int> _interstitialsWatchedMilestones{10, 15, 20};
    std::vector<int> _rewardedsWatchedMilestones{2, 5, 7};
    std::vector<int> _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};
};
