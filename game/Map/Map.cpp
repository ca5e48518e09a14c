/*
 * Drives a race from intro to finish as a chain of callbacks. Start leads to StartCountdown,
 * either when the cinematic stops or after a fixed wait; the countdown's end calls StartTrack, and
 * the lap tracker's end event leads to OnTrackEnded. The delayed steps hold the map by Ref, so the
 * chain simply stops if the map is destroyed. trackState and two flags keep a step from running
 * twice or too early.
 */
#include "game/Map/Map.h"

#include "engine/anim/TimelinePlayer.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSettings.h"
#include "game/Bots/BotManager.h"
#include "game/DataAssets/KartCustomization.h"
#include "game/DataAssets/MapData.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"
#include "game/Timer.h"
#include "game/Track.h"
#include "game/UI/UICountDown.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(Map, 0);

namespace {

void PlayEffect(const std::string& name) {
    if (ZDManager* hub = ZDManager::instance())
        if (SoundManager* sound = hub->soundManager()) sound->PlayEffect(name, 1, "", 0.03f);
}

}  // namespace

void Map::Reflect(engine::TypeBuilder<Map>& type) {
    engine::DeclareFields(type, engine::Field("introCinematic", &Map::introCinematic), engine::Field("mapData", &Map::mapData),
                          engine::Field("tKartSpawns", &Map::tKartSpawns), engine::Field("shorterMapPlus", &Map::shorterMapPlus),
                          engine::Field("shorterMapKill", &Map::shorterMapKill),
                          engine::Field("onTrackStarted", &Map::onTrackStarted), engine::Field("onTrackEnded", &Map::onTrackEnded),
                          engine::Field("track", &Map::track), engine::Field("timer", &Map::timer));
    type.Method("StartTrack", &Map::StartTrack);
}

BotManager* Map::botManager() const { return _botManager.Get(); }

void Map::Awake() {
    ZDBehaviour::Awake();
    for (const auto& object : shorterMapPlus)
        if (engine::GameObject* go = object.Get()) go->SetActive(false);
    // Looked up once here, so botManager() gives null until Awake has run.
    _botManager = GetComponent<BotManager>();
}

void Map::Start() {
    ListenToTrackEnd();
    PlayEffect("IntroRace");
    if (BotManager* bots = botManager()) bots->Init();
    engine::TimelinePlayer* intro = introCinematic.Get();
    if (!intro) {
        StartCountdown(INTRO_WAIT);
        return;
    }
    // Fog is off for the cinematic only; the stopped listener below turns it on again.
    engine::RenderSettings::SetFog(false);
    engine::Ref<Map> self(this);
    intro->stopped.AddListener([self](engine::TimelinePlayer&) {
        Map* map = self.Get();
        if (!map) return;
        map->StartCountdown(0);
        engine::RenderSettings::SetFog(true);
    });
}

// Gives null when there is no countdown, when it has already started, or when the race is running.
// The scene is searched again only while the cached Ref is empty.
UICountDown* Map::CountdownToArm() const {
    UICountDown* countdown = _countdown.Get();
    if (!countdown) {
        countdown = engine::FindObjectOfType<UICountDown>(true);
        _countdown = countdown;
    }
    if (!countdown || countdown->HasCountdownStarted() || trackState == TrackState::Running) return nullptr;
    return countdown;
}

void Map::StartCountdown(float delay) {
    // This early test only saves scheduling a pointless delay. If requests with delays 2 and 0
    // overlap, the second starts the countdown and the first is turned away by the later test.
    if (!CountdownToArm()) return;
    engine::Ref<Map> self(this);
    InvokeCallback(delay, [self] {
        Map* map = self.Get();
        if (!map) return;
        // Asked again once the delay is over: two requests in flight must not start two countdowns.
        UICountDown* countdown = map->CountdownToArm();
        if (!countdown) return;
        countdown->StartCountdown([self] {
            if (Map* m = self.Get()) m->StartTrack();
        });
    });
}

void Map::StartTrack() {
    // Set first, so that bots and listeners called below already see a running race.
    trackState = TrackState::Running;
    if (BotManager* bots = botManager()) bots->Launch();
    Track* lapTracker = track.Get();
    if (lapTracker) lapTracker->StartTrack();
    if (Timer* clock = timer.Get()) clock->StartTimer();
    onTrackStarted.Invoke();
    // Set after the start event, so an end reported during the first start's calls above is not
    // counted.
    _trackStarted = true;
    // Does nothing if Start has subscribed already; it matters when the track was not yet set
    // then.
    ListenToTrackEnd();
}

void Map::ListenToTrackEnd() {
    Track* lapTracker = track.Get();
    if (!lapTracker || _trackEndSubscribed) return;
    // One subscription at most: a second would run OnTrackEnded twice and enter the player's time
    // twice.
    _trackEndSubscribed = true;
    engine::Ref<Map> self(this);
    lapTracker->onTrackEnded.AddListener([self] {
        if (Map* map = self.Get(); map && map->_trackStarted) map->OnTrackEnded();
    });
}

void Map::OnTrackEnded() {
    trackState = TrackState::Ended;
    PlayEffect("Finish");
    InvokeCallback(WIN_SOUND_DELAY, [] { PlayEffect("WinRace"); });
    Timer* clock = timer.Get();
    // Read before the clock is disabled; without a timer the result is entered as 0.
    const float time = clock ? clock->totaltime() : 0;
    if (clock) clock->SetEnabled(false);
    const Player* shared = player();
    Kart* kart = shared ? shared->playerKart.Get() : nullptr;
    // The player's time goes in before onTrackEnded fires, so listeners that read the results find
    // it there.
    if (BotManager* bots = botManager())
        bots->AddPlayerTime(kart && kart->kartCustomization ? kart->kartCustomization->kartSprite : nullptr, time);
    onTrackEnded.Invoke(time);
    if (kart)
        if (CarControl* controller = kart->kartController.Get()) controller->Stop();
}
