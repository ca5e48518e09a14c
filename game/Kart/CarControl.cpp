#include "game/Kart/CarControl.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/DataAssets/KartStats.h"

ENGINE_COMPONENT(CarControl, 0);

float CarControl::MANIABILITY_BASE = 50;
float CarControl::MAX_STEER = 90;
float CarControl::CHECK_FALL_LENGTH = 6;
float CarControl::NORMAL_ROTATION_SPEED = 10;
float CarControl::BOOST_SPEED_BASE = 2;
float CarControl::DOWN_FORCE = 1200;

namespace {
// How far below the kart the ground counts for the alignment.
constexpr float kGroundRayLength = 2.0f;
}  // namespace

void CarControl::Reflect(engine::TypeBuilder<CarControl>& type) {
    engine::DeclareFields(type, engine::Field("isEnemy", &CarControl::isEnemy),
                          engine::Field("kartStats", &CarControl::kartStats),
                          engine::Field("groundLayer", &CarControl::groundLayer));
}

void CarControl::Awake() {
    ZDBehaviour::Awake();
    kartRigidbody = GetComponent<engine::Rigidbody>();
}

void CarControl::Boost(float /*time*/, float /*boost*/) {}

void CarControl::Steer(float input) { _inputDirection = input; }

void CarControl::Accelerate(float ratio) { _inputAcceleration = ratio; }

void CarControl::Stop() {
    _inputAcceleration = 0;
    _inputDirection = 0;
}

void CarControl::Update() {
    // The test includes 0, so the time ends a little below 0 and stays there until the next boost.
    if (boostTime_ >= 0) boostTime_ -= engine::Time::deltaTime();
}

void CarControl::FixedUpdate() {
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(transform().position(), -engine::math::kUp, hit, kGroundRayLength, groundLayer);
    AlignWithGround(found ? &hit : nullptr);
}

void CarControl::AlignWithGround(const engine::RaycastHit* hit) {
    // Turn the up axis only (a world-space correction after the current rotation), so the heading stays:
    // quickly onto the ground, slowly upright in the air.
    engine::Transform& t = transform();
    const engine::Quat rotation = t.rotation();
    const engine::Vec3 normal = hit ? hit->normal : engine::math::kUp;
    const float rate = hit ? NORMAL_ROTATION_SPEED : 1.0f;
    const engine::Quat target = engine::math::FromToRotation(t.up(), normal) * rotation;
    t.SetRotation(engine::math::Lerp(rotation, target, engine::math::Clamp01(rate * engine::Time::fixedDeltaTime())));
}

void CarControl::SetSpeed() {
    // The statistics are required template data; a kart without them keeps its speed.
    if (!kartStats) return;
    const float acceleration = kartStats->acceleration.value;
    const float t = engine::math::Clamp01(engine::Time::fixedDeltaTime() * acceleration);
    if (_inputAcceleration != 0) {
        const float from = currentSpeed + bonusSpeed;
        const float target = _inputAcceleration * kartStats->baseSpeed.value;
        currentSpeed = from + (target - from) * t;
    } else {
        currentSpeed = currentSpeed * (1 - t);
    }
    ApplyBoost();
}

void CarControl::ApplyBoost() {
    if (boostTime_ > 0 && kartStats) currentSpeed += BOOST_SPEED_BASE + kartStats->acceleration.value;
}

void CarControl::ApplyPosition(float /*speedMalus*/) {
    // Horizontal velocity from the speed and the heading; the vertical one is the physics' (gravity, jumps).
    if (!kartRigidbody) return;
    const engine::Vec3 forward = transform().forward();
    const engine::Vec3 velocity = kartRigidbody->velocity();
    kartRigidbody->SetVelocity({currentSpeed * forward.x, velocity.y, currentSpeed * forward.z});
}
