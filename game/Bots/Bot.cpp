#include "game/Bots/Bot.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Bots/BotManager.h"
#include "game/DataAssets/KartStats.h"
#include "game/Game.h"
#include "game/Map/Map.h"

ENGINE_COMPONENT(Bot, 0);

namespace {

std::string NumberText(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Each wheel's local rotation as it stands.
void KeepRests(const std::vector<engine::Ref<engine::Transform>>& wheels, std::vector<engine::Quat>& rests) {
    rests.clear();
    rests.reserve(wheels.size());
    for (const engine::Ref<engine::Transform>& ref : wheels) {
        const engine::Transform* wheel = ref.Get();
        rests.push_back(wheel ? wheel->localRotation() : engine::math::Identity());
    }
}

// Every wheel at `turn(its rest)`. The wheels of a kart are made alike: the rotation made for one rest serves
// the next wheel with the same rest.
template <class Turn>
void Place(const std::vector<engine::Ref<engine::Transform>>& wheels, const std::vector<engine::Quat>& rests,
           const Turn& turn) {
    bool made = false;
    engine::Quat from, to;
    for (size_t i = 0; i < wheels.size(); ++i) {
        engine::Transform* wheel = wheels[i].Get();
        if (!wheel) continue;
        if (!made || rests[i] != from) {
            from = rests[i];
            to = turn(from);
            made = true;
        }
        wheel->SetLocalRotation(to);
    }
}

}  // namespace

void Bot::Reflect(engine::TypeBuilder<Bot>& type) {
    type.DerivesFrom<CarControl>();
    engine::DeclareFields(type, engine::Field("handle", &Bot::handle), engine::Field("frontWheels", &Bot::frontWheels),
                          engine::Field("backWheels", &Bot::backWheels));
}

// The state stays Playing after the player's finish, so computer karts drive on until the next race.
bool Bot::IsPlaying() const {
    const Game* shared = game();
    return shared && shared->state() == Game::States::Playing;
}

BotManager* Bot::Manager() const {
    const Game* shared = game();
    const Map* map = shared ? shared->map() : nullptr;
    return map ? map->botManager() : nullptr;
}

void Bot::Init(float timeToComplete, int id) {
    if (engine::Rigidbody* body = kartRigidbody) body->SetKinematic(true);
    BotManager* manager = Manager();
    _destinations = manager ? manager->GetNextSpot() : std::vector<engine::Vec3>();
    const float routeLength = manager ? manager->trackLenght : 0.0f;
    if (_destinations.empty() || timeToComplete <= 0) {
        // Without a route or a time to plan for the kart would divide by zero or drive nowhere; it stays put.
        engine::Log::Error("[Bots] " + gameObject().name() + " has no route or no time to plan its speed");
        currentSpeed = 0;
    } else {
        currentSpeed = (glm::distance(transform().position(), _destinations[0]) + routeLength) / timeToComplete;
    }
    _plannedSpeed = currentSpeed;
    _id = id;
    KeepWheelRests();
    engine::Log::Info("EV: " + gameObject().name() + "= " + NumberText(timeToComplete));
}

void Bot::Launch() {
    _inputAcceleration = 1;
    if (!_destinations.empty()) _destination = _destinations[0];
    if (engine::Rigidbody* body = kartRigidbody) body->SetKinematic(false);
    _start = true;
}

void Bot::Boost(float, float) {}

void Bot::OnEnable() {
    CarControl::OnEnable();
    // Only while it races: a kart past its last route point slows to a stop and stays there.
    if (_start) currentSpeed = _plannedSpeed;
}

void Bot::FixedUpdate() {
    if (!IsPlaying()) return;
    const float dt = engine::Time::deltaTime();
    ChooseDestination(dt);
    ApplyPosition(0);
    TurnBody(dt);
    const engine::Vec3 velocity = kartRigidbody ? kartRigidbody->velocity() : engine::Vec3(0.0f);
    _wheelSpin += dt * glm::length(velocity) * WHEEL_ROTATION_SPEED;
    _turnTime += dt;
    SetSteering();
    if (_start) _time += dt;
}

void Bot::ChooseDestination(float dt) {
    if (_destinations.empty()) return;
    const engine::Vec3 position = transform().position();
    const float d = glm::length(engine::Vec2(_destination.x - position.x, _destination.z - position.z));
    if (d >= MIN_DISTANCE_SPOT) return;
    if (_spotIndex < static_cast<int>(_destinations.size()) - 1) {
        ++_spotIndex;
        const float rx = engine::Random::Range(-RANGE, RANGE);
        const float rz = engine::Random::Range(-RANGE, RANGE);
        _destination = _destinations[static_cast<size_t>(_spotIndex)] + engine::Vec3(rx, 0, rz);
        return;
    }
    currentSpeed = currentSpeed + (0 - currentSpeed) * engine::math::Clamp01(dt * 5);
    if (_start) {
        if (BotManager* manager = Manager()) manager->ChangeBotTime(_id, _time);
        _start = false;
    }
}

void Bot::TurnBody(float dt) {
    engine::Transform& t = transform();
    const engine::Vec3 position = t.position();
    const engine::Quat rotation = t.rotation();
    const engine::Quat target = engine::math::LookRotation(_destination - position, engine::math::kUp);
    const float fraction = std::min(dt * kartStats->maniability.value / 50.0f, 1.0f);
    const engine::Quat turned = engine::math::Slerp(rotation, target, fraction);

    const engine::Vec3 toDestination = _destination - position;
    const float length = glm::length(toDestination);
    const engine::Vec3 dir = length > engine::math::kEpsilon ? toDestination / length : engine::Vec3(0.0f);
    const float a = engine::math::SignedAngle(rotation * engine::math::kForward, dir, engine::math::kUp);
    _inputDirection = std::sin(a * engine::math::kDeg2Rad);
    currentSteerDirection = _inputDirection;

    t.SetRotation(engine::math::EulerWithYaw(rotation, engine::math::EulerYaw(turned)));
}

void Bot::LateUpdate() {
    // Nothing to show before the first step (outside the race the steps do nothing).
    if (_turnTime == 0) return;
    TurnWheels();
    TurnHandle();
    _wheelSpin = 0;
    _turnTime = 0;
}

void Bot::KeepWheelRests() {
    KeepRests(frontWheels, _frontRests);
    KeepRests(backWheels, _backRests);
}

void Bot::TurnWheels() {
    // Wheels given after the kart was set up rest as they stand when first turned.
    if (_frontRests.size() != frontWheels.size() || _backRests.size() != backWheels.size()) KeepWheelRests();
    // Every wheel spins about its own axle; the front ones steer about the kart's up, easing toward the
    // steering input. Both angles are kept, so a wheel spun any way round steers the same.
    _wheelAngle = std::fmod(_wheelAngle + _wheelSpin, 360.0f);
    _steerAngle = engine::math::Lerp(_steerAngle, _inputDirection * 45.0f, _turnTime * WHEEL_STEERING_SPEED);
    const engine::Quat spin = engine::math::AngleAxis(_wheelAngle, engine::math::kRight);
    const engine::Quat steer = engine::math::AngleAxis(_steerAngle, engine::math::kUp);
    Place(frontWheels, _frontRests, [&](engine::Quat rest) { return steer * rest * spin; });
    Place(backWheels, _backRests, [&](engine::Quat rest) { return rest * spin; });
}

void Bot::SetSteering() {
    const float divisor = std::max(1.0f, currentSpeed / MANIABILITY_BASE * 1.5f);
    currentSteerDirection = engine::math::Clamp(kartStats->maniability.value * _inputDirection / divisor, -MAX_STEER, MAX_STEER);
}

void Bot::TurnHandle() {
    engine::Transform* h = handle.Get();
    if (!h) return;
    // The handle turns about up from its pose at rest (as made, its yaw taken out): pitch and roll stay.
    if (!_handleRestFound) {
        _handleRest = engine::math::WithYaw(h->localRotation(), engine::math::Identity());
        _handleRestFound = true;
    }
    h->SetLocalRotation(engine::math::AngleAxis(_inputDirection * 30.0f, engine::math::kUp) * _handleRest);
}

void Bot::Fall() {
    _inputAcceleration = 0;
    if (engine::Rigidbody* body = kartRigidbody) {
        const engine::Vec3 v = body->velocity();
        body->SetVelocity(engine::Vec3(0, v.y, 0));
    }
}

void Bot::Respawn(engine::Transform* spot) {
    _inputAcceleration = 1;
    if (engine::Rigidbody* body = kartRigidbody) body->SetVelocity(engine::Vec3(0.0f));
    if (spot) transform().SetPosition(spot->position() + engine::Vec3(0, 5, 0));
    transform().SetRotation(engine::math::Identity());
}
