/*
 * Turns the kart's place on the lap into pointer events for the joystick's pan gesture. While the
 * race runs, Update finds the lap fraction, has SteeringFor pick an aim point beside or on the
 * centre line, and lets TooFastFor veto the push. The hazard list is built when the track differs
 * from the one it was made for, and LaneFor fills in the hazards' places as it goes. `_down` and
 * `_finger` keep the event order: one Down, then Moves, then an Up from Release.
 */
#include "game/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/PanGesture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineContainer.h"
#include "game/DataAssets/KartStats.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/TrackBuilder.h"
#include "game/Obstacles/Obstacle.h"
#include "game/SnowBloc.h"
#include "game/Map/Map.h"
#include "game/Packages/UiJoystick/UiJoystick.h"
#include "game/Player/Player.h"
#include "game/Track.h"

ENGINE_COMPONENT(Autopilot, 0);

void Autopilot::Engage(bool on) {
    Autopilot* current = engine::FindObjectOfType<Autopilot>(true);
    if (on && !current) {
        engine::GameObject& object = engine::GameObject::Create("Autopilot");
        engine::DontDestroyOnLoad(object);
        // Room for a map's hazards, so finding them when the race starts allocates nothing.
        object.AddComponent<Autopilot>()._hazards.reserve(64);
    } else if (!on && current) {
        // IsEngaged tests enabled(), so it reads false from here on even if the destroyed object
        // can still be found for a while.
        current->SetEnabled(false);
        engine::Destroy(current->gameObject());
    }
}

bool Autopilot::IsEngaged() {
    const Autopilot* current = engine::FindObjectOfType<Autopilot>();
    return current && current->enabled();
}

void Autopilot::FindHazards(const Track& track) {
    _hazardsOf = const_cast<Track*>(&track);
    _hazards.clear();
    const TrackBuilder* road = track.GetComponent<TrackBuilder>();
    _halfRoad = road ? road->roadWidth / 2 : 20;
    // Obstacles, then snow blocks, each in scene order.
    const auto add = [this](engine::Transform& t) {
        Hazard h;
        h.transform = &t;
        h.moves = t.gameObject().GetComponent<engine::NavMeshAgent>() != nullptr;
        _hazards.push_back(h);
    };
    const engine::Runtime& runtime = engine::Runtime::Get();
    runtime.ForEachComponent([&add](engine::Component& c) {
        if (Obstacle* o = engine::ComponentAs<Obstacle>(&c)) add(o->transform());
    }, false);
    runtime.ForEachComponent([&add](engine::Component& c) {
        if (SnowBloc* b = engine::ComponentAs<SnowBloc>(&c)) add(b->transform());
    }, false);
    // LaneFor measures hazards against the centre line, so without one none are kept.
    if (!track.splineTrack.Get()) _hazards.clear();
}

float Autopilot::LaneFor(const Track& track, double here, double ahead) {
    const engine::SplineContainer* line = track.splineTrack.Get();
    const double length = line->length();
    float lane = 0;
    double nearest = 1e9;
    for (Hazard& h : _hazards) {
        const engine::Transform* t = h.transform.Get();
        if (!t) continue;
        // An `at` of 0 doubles as "not found yet"; a still hazard is placed on the track once and
        // then reused.
        const bool found = h.moves || h.at == 0;
        const engine::Vec3 p = found ? t->position() : engine::Vec3(0.0f);
        if (found) h.at = track.GetTrackProgression(p);
        // Units from the kart to the hazard along the lap, round the finish line either way.
        double d = (h.at - here) * length;
        // On a 1000-unit lap with the kart at 0.98 and a hazard at 0.01, d starts as -970 and
        // becomes 30: ahead, just past the finish line.
        if (d < -length / 2) d += length;
        if (d > length / 2) d -= length;
        const bool along = d >= -DODGE_BEHIND && d <= ahead + DODGE_AHEAD;
        // A walking hazard's side is found afresh on every frame it is needed; a still one's once.
        if (found && (along || !h.moves)) {
            engine::Vec3 position;
            engine::Quat rotation;
            line->Evaluate(h.at, position, rotation);
            const engine::Vec3 right = glm::cross(engine::math::kUp, rotation * engine::math::kForward);
            // A still hazard gets its side in the same frame as its `at`, even when out of range,
            // because later frames skip both.
            h.side = glm::dot(p - position, glm::normalize(right));
        }
        if (!along || std::abs(h.side) > _halfRoad + DODGE_CLEARANCE) continue;
        // The smallest signed distance wins, so a hazard just behind the kart outranks one ahead
        // until it is more than DODGE_BEHIND back.
        if (d >= nearest) continue;
        nearest = d;
        // A hazard 3 units right gives lane -6, one 3 units left gives 6.
        lane = h.side >= 0 ? h.side - DODGE_CLEARANCE : h.side + DODGE_CLEARANCE;
    }
    // A half road of 10 limits the lane to 6 either way; the floor of 0 keeps the clamp's range
    // from turning inside out on a very narrow road.
    const float limit = std::max(0.0f, _halfRoad - WALL_MARGIN);
    return engine::math::Clamp(lane, -limit, limit);
}

// Steers straight (0) when there is no kart or usable line. `here` must be a fraction of this same
// track's lap.
float Autopilot::SteeringFor(const Track& track, double here) {
    const Player* shared = player();
    const Kart* kart = shared ? shared->playerKart.Get() : nullptr;
    const engine::SplineContainer* line = track.splineTrack.Get();
    if (!kart || !line || line->length() <= 0) return 0;
    if (_hazardsOf.Get() != &track) FindHazards(track);
    const CarControl* controller = kart->kartController.Get();
    const float speed = controller ? controller->currentSpeed : 0;
    const engine::Vec3 position = kart->transform().position();
    const double ahead = engine::math::Clamp(speed * LOOK_AHEAD_TIME, LOOK_AHEAD_MIN, LOOK_AHEAD_MAX);
    // Wraps past the finish: 0.98 plus 45 units of a 1000-unit lap gives 0.025.
    const double fraction = std::fmod(here + ahead / line->length(), 1.0);
    const float lane = LaneFor(track, here, ahead);
    // The line's heading there only to aim beside it.
    engine::Vec3 target;
    if (lane != 0) {
        engine::Quat rotation;
        line->Evaluate(fraction, target, rotation);
        target += glm::normalize(glm::cross(engine::math::kUp, rotation * engine::math::kForward)) * lane;
    } else {
        target = line->EvaluatePosition(fraction);
    }
    engine::Vec3 toTarget = target - position;
    engine::Vec3 forward = kart->transform().forward();
    // Height is dropped so that slopes do not count as heading error.
    toTarget.y = forward.y = 0;
    const float error = engine::math::SignedAngle(forward, toTarget, engine::math::kUp);
    // An error of 10 degrees gives 0.5; 20 or more gives full steering.
    return engine::math::Clamp(error / FULL_LOCK_ANGLE, -1, 1);
}

bool Autopilot::TooFastFor(const Track& track, double here) const {
    const Player* shared = player();
    const Kart* kart = shared ? shared->playerKart.Get() : nullptr;
    const CarControl* controller = kart ? kart->kartController.Get() : nullptr;
    const engine::SplineContainer* line = track.splineTrack.Get();
    if (!controller || !controller->kartStats || !line || line->length() <= 0) return false;
    const float speed = controller->currentSpeed;
    // Also keeps the divisions by speed below away from zero.
    if (speed <= 1) return false;
    // The kart's best turn rate at this speed, degrees per second (the driving's steering rule).
    const float maniability = controller->kartStats->maniability.value;
    const float rate = std::min(CarControl::MAX_STEER,
                                maniability / std::max(1.0f, speed / CarControl::MANIABILITY_BASE * 1.5f));
    const double length = line->length();
    const double from = engine::math::Clamp(speed * LOOK_AHEAD_TIME, LOOK_AHEAD_MIN, LOOK_AHEAD_MAX);
    // At speed 100 the range is 45 to 195 units, checked as seven 20-unit steps ending at 185.
    const double to = from + speed * BEND_HORIZON;
    auto heading = [&](double distance) {
        const double f = std::fmod(here + distance / length, 1.0);
        // The heading is that of a chord one unit long, taken on the ground plane.
        const engine::Vec3 a = line->EvaluatePosition(f), b = line->EvaluatePosition(std::fmod(f + 1.0 / length, 1.0));
        return std::atan2(b.x - a.x, b.z - a.z);
    };
    // A bend cannot ask too much where the line turns, by its bound from the first heading's chord to the
    // second's, by less than the least turn that would (rounding taken off), the headings' own rounding added:
    // its headings need not be found.
    const double limit = static_cast<double>(rate * TURN_MARGIN) * static_cast<double>(BEND_STEP / speed) /
                         static_cast<double>(engine::math::kRad2Deg) * (1 - 1e-9);
    // On a lap of 84 units or less the error is set to the limit itself, which makes `gentle` fail
    // its first test, so the headings are computed for each step.
    const double error = length > 4 * (BEND_STEP + 1) ? line->ChordHeadingError() : limit;
    auto gentle = [&](double start, double end) {
        if (!(2 * error < limit)) return false;
        const double f = std::fmod(here + start / length, 1.0);
        const double g = std::fmod(std::fmod(here + end / length, 1.0) + 1.0 / length, 1.0);
        const double bound = line->TurnBound(f, g);
        return bound <= 3.14159265358979 / 4 && bound + 2 * error <= limit;
    };
    double previous = 0;
    bool known = false;  // whether `previous` holds the heading at `start`
    for (double start = from, d = from + BEND_STEP; d <= to; start = d, d += BEND_STEP) {
        if (gentle(start, d)) {
            // The skipped step leaves `previous` at an older point, so the next step that needs it
            // must compute its own start.
            known = false;
            continue;
        }
        if (!known) previous = heading(start);
        const double next = heading(d);
        double turn = std::abs(next - previous);
        // Headings of 3.0 and -3.0 radians differ by 6.0, but the real turn across the wrap is
        // about 0.28.
        if (turn > 3.14159265358979) turn = 2 * 3.14159265358979 - turn;
        previous = next;
        known = true;
        // Degrees per second this bend asks for at the kart's speed.
        const double needed = turn / (BEND_STEP / speed) * engine::math::kRad2Deg;
        // A turn of 0.2 radians over 20 units at speed 100 needs about 57 degrees per second, so
        // the kart coasts if its rate is below about 72.
        if (needed > rate * TURN_MARGIN) return true;
    }
    return false;
}

void Autopilot::Update() {
    const Game* shared = game();
    const Map* map = shared ? shared->map() : nullptr;
    const Track* track = map ? map->track.Get() : nullptr;
    if (!track || map->trackState != Map::TrackState::Running) {
        Release();
        return;
    }
    if (!_joystick) _joystick = engine::FindObjectOfType<UiJoystick>();
    UiJoystick* stick = _joystick.Get();
    engine::PanGesture* pan = stick ? stick->pan() : nullptr;
    if (!pan) return;

    const Player* driver = player();
    const Kart* kart = driver ? driver->playerKart.Get() : nullptr;
    const double here = kart ? track->GetTrackProgression(kart->transform().position()) : 0;
    // Set before the coasting test, so steering() stays current while the finger is lifted.
    _steering = SteeringFor(*track, here);
    // Coasting sheds speed; in a bend the finger lifts every other frame so the kart still turns. The bends
    // ahead are looked at only on a frame where the finger may lift.
    if ((std::abs(_steering) < 0.5f || engine::Time::frameCount() % 2 == 0) && TooFastFor(*track, here)) {
        Release();
        return;
    }
    const engine::Vec2 origin(stick->transform().position());
    const float reach = UiJoystick::MAX_DISTANCE * ScreenScaleH();
    // At full steering the offset is about 0.996 of the reach (0.95 sideways, 0.3 ahead).
    const engine::Vec2 finger = origin + engine::Vec2(_steering * PUSH_SIDE, PUSH_AHEAD) * reach;
    if (!_down) {
        // A finger already on the joystick keeps it.
        if (pan->state() != engine::GestureState::Possible) return;
        // Both fields are set before the event goes out, so a Release during its handling would
        // send a matching Up at the origin.
        _down = true;
        _finger = origin;
        pan->HandlePointer({POINTER_ID, engine::PointerEvent::Phase::Down, origin});
        // Fetched again because handling the Down may have changed what the reference leads to.
        stick = _joystick.Get();
        pan = stick ? stick->pan() : nullptr;
        if (!pan) return;
    }
    // After a fresh Down the forward push makes the two differ, so the first Move follows in the
    // same frame.
    if (finger == _finger) return;
    _finger = finger;
    pan->HandlePointer({POINTER_ID, engine::PointerEvent::Phase::Move, finger});
}

void Autopilot::OnDisable() { Release(); }

// Does nothing when the finger is already up, so callers need not check. `_down` is cleared even
// if the joystick is gone, and the next push then starts with a new Down.
void Autopilot::Release() {
    if (!_down) return;
    _down = false;
    UiJoystick* stick = _joystick.Get();
    if (engine::PanGesture* pan = stick ? stick->pan() : nullptr)
        pan->HandlePointer({POINTER_ID, engine::PointerEvent::Phase::Up, _finger});
}
