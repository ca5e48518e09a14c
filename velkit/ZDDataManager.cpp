/*
 * Turns player settings, counters and one-time event flags into reads and writes of ADataManager
 * keys. Awake registers the object with the hub, and hub calls that need stored data throw until
 * that has happened. The increment methods read the stored number, add one and write it back. The
 * advert counters then pass their new total, and won games pass their level, to CheckMmpEvent,
 * which compares it with a milestone list. A match goes out through the hub's MmpManager and is
 * flagged in the store, so it is not sent again on a later run.
 */
#include "velkit/ZDDataManager.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Maths.h"
#include "services/AnalyticsEvents.h"
#include "velkit/Abstracts/ADataManager.h"
#include "velkit/Mmp/MmpManager.h"
#include "velkit/ZDManager.h"

// Awake calls RequireHub, so the hub has to exist first; it is registered with -20, this component
// with -15.
ENGINE_COMPONENT(ZDDataManager, -15);

void ZDDataManager::Awake() {
    RequireHub()._dataManager = this;
    // The first start on this install; never rewritten.
    if (!ADataManager::HasKey(TIMESTAMP)) ADataManager::SetInt(TIMESTAMP, GetTimestamp());
}

int ZDDataManager::GetPlayerLaunchCount() const { return ADataManager::GetInt(PLAYER_LAUNCH_COUNT, 0); }
// The saturating add keeps a counter that has reached the largest int there instead of wrapping to
// a negative number.
void ZDDataManager::IncrementPlayerLaunchCount() { SetPlayerLaunchCount(engine::math::SaturatingAdd(GetPlayerLaunchCount(), 1)); }
void ZDDataManager::SetPlayerLaunchCount(int amount) { ADataManager::SetInt(PLAYER_LAUNCH_COUNT, amount); }

int ZDDataManager::GetPlayerGameCount() const { return ADataManager::GetInt(PLAYER_GAME_COUNT, 0); }
void ZDDataManager::IncrementPlayerGameCount() { SetPlayerGameCount(engine::math::SaturatingAdd(GetPlayerGameCount(), 1)); }
void ZDDataManager::SetPlayerGameCount(int amount) { ADataManager::SetInt(PLAYER_GAME_COUNT, amount); }

std::string ZDDataManager::GetAdvertisingId() const { return ADataManager::GetString(ADVERTISING_ID, ""); }
void ZDDataManager::SetAdvertisingId(const std::string& id) { ADataManager::SetString(ADVERTISING_ID, id); }

bool ZDDataManager::GetVibration() const { return ADataManager::GetBool(VIBRATION, DEFAULT_VIBRATION); }
void ZDDataManager::SetVibration(bool enable) { ADataManager::SetBool(VIBRATION, enable); }

bool ZDDataManager::GetSoundEffect() const {
    // With the switch stored as true and a volume of 0 this returns false; raising the volume
    // makes it true again without touching the switch.
    return ADataManager::GetBool(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) && GetSoundEffectVolume() != 0;
}
void ZDDataManager::SetSoundEffect(bool enable) { ADataManager::SetBool(SOUNDEFFECT, enable); }
void ZDDataManager::ToggleSoundEffect() { SetSoundEffect(!GetSoundEffect()); }
float ZDDataManager::GetSoundEffectVolume() const { return ADataManager::GetFloat(SOUNDEFFECT_VOLUME, 1); }
void ZDDataManager::SetSoundEffectVolume(float volume) { ADataManager::SetFloat(SOUNDEFFECT_VOLUME, volume); }

bool ZDDataManager::GetSoundMusic() const { return ADataManager::GetBool(SOUNDMUSIC, DEFAULT_SOUNDMUSIC); }
void ZDDataManager::SetSoundMusic(bool enable) { ADataManager::SetBool(SOUNDMUSIC, enable); }
void ZDDataManager::ToggleSoundMusic() { SetSoundMusic(!GetSoundMusic()); }
float ZDDataManager::GetSoundMusicVolume() const { return ADataManager::GetFloat(SOUNDMUSIC_VOLUME, 1); }
void ZDDataManager::SetSoundMusicVolume(float volume) { ADataManager::SetFloat(SOUNDMUSIC_VOLUME, volume); }

std::string ZDDataManager::GetPlayerSample() const { return ADataManager::GetString(AB_PLAYER_SAMPLE, ""); }
void ZDDataManager::SetPlayerSample(const std::string& sample) { ADataManager::SetString(AB_PLAYER_SAMPLE, sample); }
// GetPlayerSample returns the same empty text for a missing key and for a stored empty sample;
// this tells them apart.
bool ZDDataManager::HasPlayerSample() const { return ADataManager::HasKey(AB_PLAYER_SAMPLE); }
void ZDDataManager::DeletePlayerSample() { ADataManager::DeleteKey(AB_PLAYER_SAMPLE); }

std::map<std::string, double> ZDDataManager::GetAshfallRevenue() const {
    // A missing key is read as the empty object, so callers get an empty map.
    return ADataManager::GetObject<std::map<std::string, double>>(ASHFALL_REVENUE, "{}");
}
// Replaces the whole stored map. To change one entry, read the map, edit it and pass all of it
// back, or the other entries are lost.
void ZDDataManager::SetAshfallRevenue(const std::map<std::string, double>& dict) {
    ADataManager::SetObject(ASHFALL_REVENUE, dict);
}

std::string ZDDataManager::GetLanguage() const { return ADataManager::GetString(LANGUAGE, "EN"); }
void ZDDataManager::SetLanguage(const std::string& lang) { ADataManager::SetString(LANGUAGE, lang); }
// GetLanguage answers "EN" when nothing is stored, so only this shows whether a language was
// really saved.
bool ZDDataManager::HasLanguage() const { return ADataManager::HasKey(LANGUAGE); }

int ZDDataManager::GetInterstitialsNb() const { return ADataManager::GetInt(INTERSTITIALS_NB, 0); }
void ZDDataManager::IncrementInterstitialsNb() {
    const int n = engine::math::SaturatingAdd(GetInterstitialsNb(), 1);
    ADataManager::SetInt(INTERSTITIALS_NB, n);
    // Runs after the new total is stored, so an exception from the milestone check does not lose
    // the count.
    CheckMmpEvent(n, _interstitialsWatchedMilestones, "_interstitials_watched");
}

int ZDDataManager::GetRewardedsNb() const { return ADataManager::GetInt(REWARDEDS_NB, 0); }
void ZDDataManager::IncrementRewardedsNb() {
    const int n = engine::math::SaturatingAdd(GetRewardedsNb(), 1);
    ADataManager::SetInt(REWARDEDS_NB, n);
    CheckMmpEvent(n, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void ZDDataManager::IncrementLevelPlayed(int level, bool win) {
    // A lost game skips the milestones. Winning level 5 again also sends nothing new, because its
    // flag is already stored.
    if (win) CheckMmpEvent(level, _levelsReachedMilestones, "_level_reached");
    services::AnalyticsEvents::LogEvent("zd_level_finished");
}

// Relies on the time stamp Awake stored: 1000 then and 4600 now give 3600. Both come from the
// system clock, so setting the device clock back shrinks the result.
int ZDDataManager::GetDiffTimestamp() const { return GetTimestamp() - ADataManager::GetInt(TIMESTAMP, 0); }

int ZDDataManager::GetTimestamp() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<int>(ms / 1000);
}

bool ZDDataManager::GetDebugWindowOpened() const { return ADataManager::GetBool(DEBUG_OPENED, false); }
void ZDDataManager::SetDebugWindowOpened(bool value) { ADataManager::SetBool(DEBUG_OPENED, value); }

bool ZDDataManager::IsMmpEventSent(const std::string& name) const {
    return ADataManager::GetBool(MMP_EVENT + name, false);
}
void ZDDataManager::SetMmpEventSent(const std::string& name, bool value) {
    ADataManager::SetBool(MMP_EVENT + name, value);
}

void ZDDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& suffix) {
    for (int milestone : milestones) {
        const std::string name = std::to_string(value) + suffix;
        // Only an exact match counts: 10 interstitials give "10_interstitials_watched", while 11
        // matches no entry.
        if (value != milestone || IsMmpEventSent(name)) continue;
        MmpManager* mmp = RequireHub().mmpManager();
        // Thrown before the flag is written, so the event is not recorded as sent.
        if (!mmp) throw std::runtime_error("[Velkit] ZDManager : mmpManager is not registered");
        mmp->SendEvent(name);
        // Marked right after it is handed over, whether or not an attribution service took it.
        SetMmpEventSent(name, true);
        // Analytics gets the same name with a prefix, for example "zd_10_interstitials_watched".
        services::AnalyticsEvents::LogEvent("zd_" + name);
        return;
    }
}
