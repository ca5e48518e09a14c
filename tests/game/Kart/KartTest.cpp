#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Maths.h"
#include "engine/device/BuildKind.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleEmitter.h"
#include "game/Kart/KartRig.h"
#include "game/Kart/Tire.h"
#include "game/Kart/AbilityEffects.h"
#include "game/DataAssets/Abilities/AbilityMoves.h"
#include "game/Kart/Character.h"
#include "engine/anim/Animator.h"

using engine::Vec3;

namespace {

constexpr double kStepSeconds = 0.02;

class KartRoot : public testsupport::KartRig {
protected:
    void SetUp() override {
        KartRig::SetUp();
        testBuild_ = engine::BuildKind::isTestBuild();
        SetStats(100, 1, 150);
        Ground();
    }
    void TearDown() override {
        engine::BuildKind::SetTestBuild(testBuild_);
        KartRig::TearDown();
    }

    // A kart at full throttle and speed.
    Kart& DrivingKart(const std::string& name = "Blaze", Vec3 at = {0, kRadius, 0}) {
        Kart& kart = MakeKart(name, at);
        Driving(kart).Accelerate(1);
        Steps(300);
        return kart;
    }

private:
    bool testBuild_ = true;
};

TEST_F(KartRoot, StunStopsTheDrivingForItsDurationAndTheSpeedRestartsFromZero) {
    Kart& kart = DrivingKart();
    CarControl& car = Driving(kart);
    const float speed = car.currentSpeed;
    ASSERT_GT(speed, 90);
    kart.Stun(2);
    EXPECT_FALSE(car.enabled());
    EXPECT_EQ(car.currentSpeed, 0);
    // Nothing rewrites the velocity: the kart rolls on with what it had.
    Steps(1);
    EXPECT_GT(car.kartRigidbody->velocity().z, 0.8f * speed);
    EXPECT_EQ(car.currentSpeed, 0);
    RunFor(1.9, kStepSeconds);
    EXPECT_FALSE(car.enabled());
    RunFor(0.15, kStepSeconds);
    EXPECT_TRUE(car.enabled());
    // The throttle was held all along: the speed starts again from 0.
    EXPECT_GT(car.currentSpeed, 0);
    EXPECT_LT(car.currentSpeed, 0.1f * speed);
}

TEST_F(KartRoot, TheFirstPendingStunToEndDrivesTheKartAgain) {
    Kart& kart = DrivingKart();
    CarControl& car = Driving(kart);
    kart.Stun(2);
    RunFor(1.0, kStepSeconds);
    kart.Stun(0.5f);  // ends before the first one
    RunFor(0.45, kStepSeconds);
    EXPECT_FALSE(car.enabled());
    RunFor(0.1, kStepSeconds);
    EXPECT_TRUE(car.enabled());
    // A longer stun started during a shorter one is cut short as well.
    kart.Stun(0.5f);
    RunFor(0.2, kStepSeconds);
    kart.Stun(5);
    RunFor(0.35, kStepSeconds);
    EXPECT_TRUE(car.enabled());
}

TEST_F(KartRoot, StunWaitsWhileTheTimeScaleIsZero) {
    Kart& kart = DrivingKart();
    kart.Stun(1);
    engine::Time::SetTimeScale(0);
    RunFor(3.0);
    EXPECT_FALSE(Driving(kart).enabled());
    engine::Time::SetTimeScale(1);
    RunFor(1.05);
    EXPECT_TRUE(Driving(kart).enabled());
}

// The developer key S stuns every kart in a test build; a release build ignores it, since one stray press
// would stop every computer kart for the rest of the race.
TEST_F(KartRoot, KeySStunsEveryKartInATestBuildOnly) {
    engine::InputSystem::Get().Start(true);
    Kart& a = DrivingKart("Blaze", {0, kRadius, 0});
    Kart& b = MakeKart("Bolt", {10, kRadius, 0});
    Steps(1);

    engine::BuildKind::SetTestBuild(false);
    engine::Input::Main().InjectKey(engine::Key::S, true);
    Steps(1);
    engine::Input::Main().InjectKey(engine::Key::S, false);
    EXPECT_TRUE(Driving(a).enabled());
    EXPECT_TRUE(Driving(b).enabled());

    engine::BuildKind::SetTestBuild(true);
    engine::Input::Main().InjectKey(engine::Key::S, true);
    Steps(1);
    engine::Input::Main().InjectKey(engine::Key::S, false);
    EXPECT_FALSE(Driving(a).enabled());
    EXPECT_FALSE(Driving(b).enabled());
    RunFor(2.05, kStepSeconds);
    EXPECT_TRUE(Driving(a).enabled());
    EXPECT_TRUE(Driving(b).enabled());
    engine::Input::Main().Reset();
}

TEST_F(KartRoot, BoostFlamesBurnExactlyWhileTheBoostTimeIsAboveZero) {
    Kart& kart = MakeKart();
    engine::GameObject& fxObject = engine::GameObject::Create("BoostFx", &kart.transform());
    auto& fx = fxObject.AddComponent<engine::ParticleEmitter>();
    engine::ParticleSettings settings = engine::ParticleSettings::Boost();
    fx.SetSettings(settings);
    kart.fxBoost.push_back(&fx);
    Steps(2);
    EXPECT_FALSE(fx.isPlaying());
    Driving(kart).Boost(0.11f, 0);
    Steps(1);
    EXPECT_TRUE(fx.isPlaying());
    Steps(4);
    EXPECT_TRUE(fx.isPlaying());  // 0.01 s left
    Steps(1);
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(KartRoot, AnAbilitysEffectPlaysForItsTimeWhenTheDriverUsesIt) {
    Kart& kart = MakeKart();
    auto& effects = kart.gameObject().AddComponent<AbilityEffects>();
    auto& trail = engine::GameObject::Create("FlyFx", &kart.transform()).AddComponent<engine::ParticleEmitter>();
    trail.SetSettings(engine::ParticleSettings::Trail());
    effects.effects = {{3, &trail, 0.1f}};
    AbilityMoves::PlayPower(kart, 1);  // another ability's power
    EXPECT_FALSE(trail.isPlaying());
    AbilityMoves::PlayPower(kart, 3);
    EXPECT_TRUE(trail.isPlaying());
    Steps(4);
    EXPECT_TRUE(trail.isPlaying());
    Steps(2);
    EXPECT_FALSE(trail.isPlaying()) << "stopped once its time is over";
}

TEST_F(KartRoot, SteeringWheelsShowHalfTheTurnRateAndEveryWheelSpinsWithTheSpeed) {
    SetStats(30, 1, 150);  // slow enough for a steady turn rate
    Kart& kart = MakeKart();
    auto wheel = [&](bool steer) -> engine::Transform& {
        engine::GameObject& w = engine::GameObject::Create(steer ? "WheelFront" : "WheelBack", &kart.transform());
        w.AddComponent<Tire>().isSteer = steer;
        return w.transform();
    };
    engine::Transform& front = wheel(true);
    engine::Transform& back = wheel(false);
    CarControl& car = Driving(kart);
    car.Accelerate(1);
    car.Steer(0.5f);  // 75 degrees per second at low speed
    Steps(1);
    for (int i = 0; i < 60; ++i) {
        const engine::Vec3 axle = back.localRotation() * engine::math::kRight;
        const engine::Quat before = back.localRotation();
        Steps(1);
        // The back wheel spins about its axle by frame x 90 x speed degrees and never steers.
        const engine::Vec3 axleAfter = back.localRotation() * engine::math::kRight;
        EXPECT_LT(engine::math::Angle(axle, axleAfter), 1e-3f);
        const float spin = std::fmod(0.02f * 90 * car.currentSpeed, 360.0f);
        const float turned = engine::math::Angle(before, back.localRotation());
        EXPECT_NEAR(turned, spin > 180 ? 360 - spin : spin, 0.05f) << "step " << i;
    }
    // Through every angle of the spin, the front axle has come round to half the turn rate.
    const engine::Vec3 axle = front.localRotation() * engine::math::kRight;
    EXPECT_FLOAT_EQ(car.currentSteerDirection, 75);
    const float heading = std::atan2(-axle.z, axle.x) * engine::math::kRad2Deg;
    EXPECT_NEAR(heading, 37.5f, 0.01f);
    // and it has kept the same spin as the back wheel.
    const engine::Quat frontSpin = engine::math::AngleAxis(-heading, engine::math::kUp) * front.localRotation();
    EXPECT_LT(engine::math::Angle(frontSpin, back.localRotation()), 0.05f);
    EXPECT_GT(car.currentSpeed, 20);
}

TEST_F(KartRoot, AnimatorsFollowTheDrivingAndTheKartsEvents) {
    SetStats(30, 1, 150);  // slow: the turn rate stays at its limit
    Kart& kart = MakeKart();
    auto& kartAnimator = kart.gameObject().AddComponent<engine::Animator>();
    engine::GameObject& driverObject = engine::GameObject::Create("Driver", &kart.transform());
    auto& driverAnimator = driverObject.AddComponent<engine::Animator>();
    Character& driver = driverObject.AddComponent<Character>();
    // The kart takes its animator at creation: make it again now that the animator is there.
    runtime().DestroyImmediate(kart);
    Kart& root = kart.gameObject().AddComponent<Kart>();
    CarControl& car = *kart.gameObject().GetComponent<CarControl>();
    root.kartController = &car;
    car.Accelerate(1);
    car.Steer(-1);
    Steps(500);
    // Damped over 0.1 s: after 10 s of steady driving they sit on their targets.
    EXPECT_NEAR(driverAnimator.GetFloat("Orientation"), -3, 0.01f);  // -90 / 30
    EXPECT_NEAR(kartAnimator.GetFloat("Speed"), 6, 0.01f);           // 30 / 5
    // A kart that does not boost has its boost time just below 0.
    EXPECT_LE(driverAnimator.GetFloat("Boost"), 0);
    EXPECT_GT(driverAnimator.GetFloat("Boost"), -0.02f * 30 - 0.01f);
    driver.AnimationPower(3);
    EXPECT_TRUE(driverAnimator.GetTrigger("Power3"));
    root.Stun(0.5f);
    EXPECT_TRUE(kartAnimator.GetTrigger("Stun"));
    root.Jump();
    EXPECT_TRUE(kartAnimator.GetTrigger("Jump"));
}

}  // namespace
