#pragma once

#include <cstdint>

#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Rigidbody;
struct RaycastHit;
}  // namespace engine
class KartStats;

// The driving of every kart, the player's and the computer karts': speed along the kart's forward axis,
// turn rate, bonus speed and boost time, the kart's statistics, and the building blocks of a physics step
// (ground alignment, speed update with its boost push, velocity write). Subclasses order the step.
class CarControl : public ZDBehaviour {
public:
    static float MANIABILITY_BASE;
    static float MAX_STEER;
    static float CHECK_FALL_LENGTH;
    static float NORMAL_ROTATION_SPEED;
    static float BOOST_SPEED_BASE;
    static float DOWN_FORCE;

    // Degrees per second applied in the current physics step, within +-MAX_STEER.
    float currentSteerDirection = 0;
    // Added before the throttle approach in every step while the throttle is not 0.
    float bonusSpeed = 0;
    // Speed along the kart's forward axis, world units per second.
    float currentSpeed = 0;
    engine::Rigidbody* kartRigidbody = nullptr;
    bool isEnemy = false;
    KartStats* kartStats = nullptr;

    // Seconds of boost left; the kart boosts while it is above 0.
    float boostTime() const { return boostTime_; }

    virtual void Boost(float time, float boost);
    virtual void Steer(float input);
    virtual void Accelerate(float ratio);
    virtual void Stop();

    static void Reflect(engine::TypeBuilder<CarControl>& type);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void SetBoostTime(float time) { boostTime_ = time; }
    void SetSpeed();
    void ApplyBoost();
    void ApplyPosition(float speedMalus);

    float _inputAcceleration = 0;
    float _inputDirection = 0;
    bool _isGrounded = false;
    uint32_t groundLayer = 0;

private:
    void AlignWithGround(const engine::RaycastHit* hit);

    float boostTime_ = 0;
};
