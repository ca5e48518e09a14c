#pragma once

#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "game/Kart/CarControl.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// The driving of a computer kart: one constant speed, planned at set-up so that the kart covers the map's
// route in its required time; it heads for the route points one after the other, each but the first with
// a small random offset, and writes its own race time into the result table at the last one. It ignores
// boosts and the driving base's speed model.
class BotManager;

class Bot : public CarControl {
public:
    static inline const float WHEEL_ROTATION_SPEED = 5;  // degrees per unit of body speed per second
    static inline const float WHEEL_STEERING_SPEED = 1;  // per second
    static inline const float MIN_DISTANCE_SPOT = 30;    // horizontal distance at which a point counts as reached
    static inline const float RANGE = 10;                // half-width of the random offset on x and z

    engine::Ref<engine::Transform> handle;
    std::vector<engine::Ref<engine::Transform>> frontWheels;
    std::vector<engine::Ref<engine::Transform>> backWheels;

    void Init(float timeToComplete, int id);
    void Launch();
    void Fall();
    void Respawn(engine::Transform* spot);
    void Boost(float time, float boost) override;

    int spotIndex() const { return _spotIndex; }
    engine::Vec3 destination() const { return _destination; }
    int botId() const { return _id; }
    bool isTiming() const { return _start; }
    float raceTime() const { return _time; }

    static void Reflect(engine::TypeBuilder<Bot>& type);

protected:
    void FixedUpdate() override;
    // The wheels and the handle, seen once a frame, turn once a frame by what the frame's steps added up.
    void LateUpdate() override;
    // Driving again after a stun (which switched it off and stopped it): back to the planned pace.
    void OnEnable() override;

private:
    bool IsPlaying() const;
    BotManager* Manager() const;
    void ChooseDestination(float dt);
    void TurnBody(float dt);
    void KeepWheelRests();
    void TurnWheels();
    void SetSteering();
    void TurnHandle();

    int _spotIndex = 0;
    std::vector<engine::Vec3> _destinations;
    engine::Vec3 _destination{0.0f};
    int _id = 0;
    bool _start = false;
    float _time = 0;
    float _plannedSpeed = 0;
    // Since the wheels last turned: degrees of spin, and seconds of steps.
    float _wheelSpin = 0;
    float _turnTime = 0;
    // The wheels' spin about their axles and the front wheels' steering about up, in degrees, and each
    // wheel's local rotation as made: a wheel's rotation is made from these, never read back from its pose.
    float _wheelAngle = 0;
    float _steerAngle = 0;
    std::vector<engine::Quat> _frontRests;
    std::vector<engine::Quat> _backRests;
    engine::Quat _handleRest{1, 0, 0, 0};
    bool _handleRestFound = false;
};
