#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class GameObject;
class TimelinePlayer;
class Transform;
}  // namespace engine
class BotManager;
class MapData;
class Timer;
class Track;
class UICountDown;

// The race controller of a map scene: it plays the intro (or waits), arms the countdown, starts the track,
// and at the last lap stops the clock, enters the player's time in the result table and tells its
// listeners that the track has ended.
class Map : public ZDBehaviour {
public:
    enum class TrackState { Beginning = 0, Running = 1, Ended = 2 };

    static constexpr float INTRO_WAIT = 2;
    static constexpr float WIN_SOUND_DELAY = 0.5f;

    engine::Ref<engine::TimelinePlayer> introCinematic;
    MapData* mapData = nullptr;
    std::vector<engine::Ref<engine::Transform>> tKartSpawns;
    std::vector<engine::Ref<engine::GameObject>> shorterMapPlus;
    std::vector<engine::Ref<engine::GameObject>> shorterMapKill;
    engine::Event<> onTrackStarted;
    // The race time in seconds, once, at the player's finish.
    engine::Event<float> onTrackEnded;
    engine::Ref<Track> track;
    engine::Ref<Timer> timer;
    TrackState trackState = TrackState::Beginning;

    // The computer-kart manager on the map's own object.
    BotManager* botManager() const;

    // Arms the countdown after `delay` seconds of game time, unless it runs already or the race runs.
    void StartCountdown(float delay);
    // The countdown's end action: the race starts.
    void StartTrack();
    int GetPlayerRank() const { return 1; }

    static void Reflect(engine::TypeBuilder<Map>& type);

protected:
    void Awake() override;
    void Start() override;

private:
    // Whether a countdown may be armed now; the countdown when so.
    UICountDown* CountdownToArm() const;
    // Listens to the lap tracker's end from before the race (so the race subscribes nothing); the end counts
    // once the race has started.
    void ListenToTrackEnd();
    void OnTrackEnded();

    engine::Ref<BotManager> _botManager;
    // The countdown once found, so that arming it does not search the scenes again.
    mutable engine::Ref<UICountDown> _countdown;

    bool _trackEndSubscribed = false;
    bool _trackStarted = false;
};
