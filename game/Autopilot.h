#pragma once

#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Transform;
}
class Track;
class UiJoystick;

// Test support: drives the player's kart round the track the way a finger on the joystick would. While the
// race runs it holds a virtual finger on the joystick's gesture and moves it sideways by how far the
// centre line ahead of the kart lies off the kart's heading; the player's input hears the same joystick
// events as from a real drag. The joystick has no brake: when the kart comes too fast for the bends ahead
// (after a boost) the finger lifts and the kart coasts, as a player's would. It aims beside the centre line
// to pass the hazards on the road, and boost pads on the line are taken straight. Used by the `autopilot` script
// command, the race tests and the benchmark.
class Autopilot : public ZDBehaviour {
public:
    // The virtual finger's pointer id (the mouse is 0, the desktop feed 100).
    static constexpr int POINTER_ID = 101;
    // How far ahead the kart aims, in seconds of its speed, within these distances.
    static constexpr float LOOK_AHEAD_TIME = 0.45f;
    static constexpr float LOOK_AHEAD_MIN = 25;
    static constexpr float LOOK_AHEAD_MAX = 70;
    // Heading error, in degrees, that asks for full steering.
    static constexpr float FULL_LOCK_ANGLE = 20;
    // The finger's push ahead; the sideways push keeps the offset within the joystick's reach.
    static constexpr float PUSH_AHEAD = 0.3f;
    static constexpr float PUSH_SIDE = 0.95f;
    // The bends looked at: from the aiming point on, for this many seconds of the kart's speed, in steps.
    static constexpr float BEND_HORIZON = 1.5f;
    static constexpr float BEND_STEP = 20;
    // Share of its best turn rate the kart may need before it coasts.
    static constexpr float TURN_MARGIN = 0.8f;
    // Hazards on the road (obstacles, monsters, snow blocks) are passed on their far side, this much clear
    // of their middle, from when they come this far ahead until the kart is past them; the kart keeps this
    // far inside the walls while it does.
    static constexpr float DODGE_CLEARANCE = 9;
    static constexpr float DODGE_AHEAD = 110;
    static constexpr float DODGE_BEHIND = 8;
    static constexpr float WALL_MARGIN = 4;

    // Switches the autopilot on or off for the rest of the run, across scene changes.
    static void Engage(bool on);
    static bool IsEngaged();

    // The steering asked for last, -1..1.
    float steering() const { return _steering; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Hazard {
        engine::Ref<engine::Transform> transform;
        bool moves = false;   // a walking monster: found afresh every frame
        double at = 0;        // lap fraction
        float side = 0;       // units right of the centre line
    };
    void FindHazards(const Track& track);
    // Where across the road (units right of the centre line) the kart should be `ahead` units on.
    float LaneFor(const Track& track, double here, double ahead);
    // Both at `here`, the kart's lap fraction this frame.
    float SteeringFor(const Track& track, double here);
    // Whether the kart is faster than the tightest bend ahead lets it turn.
    bool TooFastFor(const Track& track, double here) const;
    void Release();

    engine::Ref<UiJoystick> _joystick;
    engine::Ref<Track> _hazardsOf;
    std::vector<Hazard> _hazards;
    float _halfRoad = 0;
    bool _down = false;
    engine::Vec2 _finger{0.0f};
    float _steering = 0;
};
