#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Maths.h"
#include "game/Kart/KartRig.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

constexpr float kStep = engine::Time::kFixedDeltaTime;
// Frame periods for RunFor: the float step widened to double falls a hair short of 0.02 and would add a frame.
constexpr double kStepSeconds = 0.02;

class KartDriving : public testsupport::KartRig {
protected:
    // Heading about world up, degrees.
    static float Heading(const Kart& kart) {
        const Vec3 f = kart.transform().forward();
        return std::atan2(f.x, f.z) * math::kRad2Deg;
    }
    static float Tilt(const Kart& kart, Vec3 towards = math::kUp) { return math::Angle(kart.transform().up(), towards); }
};

// Speed after n steps of full throttle from rest: base * (1 - (1 - t)^n) with t = step * acceleration.
TEST_F(KartDriving, FullThrottleClosesOnBaseSpeedByTheFractionTEveryStep) {
    struct Case {
        float baseSpeed, acceleration;
    };
    for (const Case c : {Case{100, 1}, Case{150, 2}, Case{60, 0.3f}}) {
        SCOPED_TRACE(c.baseSpeed);
        runtime().Reset();
        Ground();
        SetStats(c.baseSpeed, c.acceleration, 150);
        CarControl& car = Driving(MakeKart());
        car.Accelerate(1);
        const double t = kStep * c.acceleration;
        for (int n = 1; n <= 150; ++n) {
            Steps(1);
            ASSERT_NEAR(car.currentSpeed, c.baseSpeed * (1 - std::pow(1 - t, n)), 0.01 * c.baseSpeed) << "step " << n;
        }
        // The velocity follows the speed along the heading, less what the ground's friction takes within
        // the step.
        const Vec3 v = car.kartRigidbody->velocity();
        EXPECT_NEAR(v.z, car.currentSpeed, 0.5f);
        EXPECT_NEAR(v.x, 0.0f, 0.01f);
    }
}

TEST_F(KartDriving, BonusSpeedRaisesTheSteadySpeedByBonusTimesOneMinusTOverT) {
    Ground();
    SetStats(100, 1, 150);
    CarControl& car = Driving(MakeKart());
    car.bonusSpeed = 2;
    car.Accelerate(1);
    Steps(1500);
    const float t = kStep * 1;
    EXPECT_NEAR(car.currentSpeed, 100 + 2 * (1 - t) / t, 0.05f);
}

TEST_F(KartDriving, HalfThrottleTargetsHalfTheBaseSpeed) {
    Ground();
    SetStats(120, 1, 150);
    CarControl& car = Driving(MakeKart());
    car.Accelerate(0.5f);
    Steps(1500);
    EXPECT_NEAR(car.currentSpeed, 60, 0.01f);
}

TEST_F(KartDriving, AccelerationOfOneOverTheStepReachesTheTargetInOneStep) {
    Ground();
    SetStats(100, 1 / kStep, 150);
    CarControl& car = Driving(MakeKart());
    car.Accelerate(1);
    Steps(1);
    EXPECT_FLOAT_EQ(car.currentSpeed, 100);
    car.Accelerate(0);
    Steps(1);
    EXPECT_FLOAT_EQ(car.currentSpeed, 0);
}

TEST_F(KartDriving, ReleasingTheThrottleDecaysTheSpeedByOneMinusTPerStepWithoutTheBonus) {
    Ground();
    SetStats(100, 1.5f, 150);
    CarControl& car = Driving(MakeKart());
    car.Accelerate(1);
    Steps(200);
    car.bonusSpeed = 5;
    car.Accelerate(0);
    const float t = kStep * 1.5f;
    for (int n = 0; n < 50; ++n) {
        const float before = car.currentSpeed;
        Steps(1);
        ASSERT_NEAR(car.currentSpeed, before * (1 - t), 1e-3f) << "step " << n;
    }
}

TEST_F(KartDriving, BoostPushesTwoPlusAccelerationEveryStepWhileBoostTimeLasts) {
    Ground();
    SetStats(100, 1, 150);
    CarControl& car = Driving(MakeKart());
    car.Accelerate(1);
    Steps(1500);
    ASSERT_NEAR(car.currentSpeed, 100, 0.01f);
    car.Boost(100, 0);
    const float t = kStep;
    const float push = CarControl::BOOST_SPEED_BASE + 1;
    for (int n = 0; n < 10; ++n) {
        const float before = car.currentSpeed;
        Steps(1);
        ASSERT_NEAR(car.currentSpeed, before + (100 - before) * t + push, 1e-3f);
    }
    // It settles about push / t above the base speed.
    Steps(1500);
    EXPECT_NEAR(car.currentSpeed, 100 + push / t, 0.05f);
}

// Boost(3, 5) at 0 s and again at 1 s: the boost time lasts until 4 s, the modifier only until 3 s, when
// the first of the two resets runs.
TEST_F(KartDriving, SecondBoostExtendsTheBoostTimeButTheFirstResetEndsTheModifier) {
    Ground();
    SetStats(100, 1, 150);
    CarControl& car = Driving(MakeKart());
    car.Accelerate(1);
    Steps(1);
    const float t = kStep;
    const float push = CarControl::BOOST_SPEED_BASE + 1;
    // What one step adds beyond the plain approach to the base speed.
    auto extra = [&] {
        const float before = car.currentSpeed;
        Steps(1);
        return car.currentSpeed - (before + (100 - before) * t);
    };
    car.Boost(3, 5);
    RunFor(1.0, kStepSeconds);
    car.Boost(3, 5);
    RunFor(0.5, kStepSeconds);
    EXPECT_NEAR(extra(), push + 5, 1e-3f);  // 1.5 s
    RunFor(1.4, kStepSeconds);
    EXPECT_NEAR(extra(), push + 5, 1e-3f);  // 2.9 s
    RunFor(0.2, kStepSeconds);
    EXPECT_NEAR(extra(), push, 1e-3f);  // 3.1 s: modifier gone, still boosting
    EXPECT_GT(car.boostTime(), 0.8f);
    RunFor(0.8, kStepSeconds);
    EXPECT_NEAR(extra(), push, 1e-3f);  // 3.9 s
    RunFor(0.2, kStepSeconds);
    EXPECT_NEAR(extra(), 0, 1e-3f);  // 4.1 s
    EXPECT_LT(car.boostTime(), 0);
    EXPECT_GT(car.boostTime(), -kStep);
}

TEST_F(KartDriving, BoostWithoutModifierKeepsTheEarlierModifierUntilItsOwnResetClearsIt) {
    Ground();
    SetStats(100, 1, 150);
    CarControl& car = Driving(MakeKart());
    car.Accelerate(1);
    Steps(1);
    auto extra = [&] {
        const float before = car.currentSpeed;
        Steps(1);
        return car.currentSpeed - (before + (100 - before) * kStep);
    };
    const float push = CarControl::BOOST_SPEED_BASE + 1;
    car.Boost(10, 4);
    RunFor(0.5, kStepSeconds);
    car.Boost(1, 0);  // schedules a reset 1 s from now, which takes the first boost's modifier along
    RunFor(0.5, kStepSeconds);
    EXPECT_NEAR(extra(), push + 4, 1e-3f);
    RunFor(0.6, kStepSeconds);
    EXPECT_NEAR(extra(), push, 1e-3f);
}

TEST_F(KartDriving, BoostTimeRunsInGameTimeAndEndsJustBelowZero) {
    Ground();
    CarControl& car = Driving(MakeKart());
    Steps(1);
    EXPECT_LT(car.boostTime(), 0);  // a kart that never boosted is just below 0 after its first frame
    EXPECT_GT(car.boostTime(), -kStep - 1e-6f);
    car.Boost(1, 0);
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(car.boostTime(), 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(KartDriving, SteeringRateIsCappedAtNinetyAndFallsWithSpeedAboveTheThreshold) {
    struct Case {
        float maniability, speed, input, rate;
    };
    const Case cases[] = {
        {150, 20, 1, 90},        // 150 capped
        {150, 20, 0.5f, 75},     // below the cap
        {150, 50, 1, 90},        // 150 / 1.5 = 100, capped
        {150, 100, 1, 50},       // 150 / (100 * 1.5 / 50)
        {150, 80, -1, -62.5f},   // 150 / 2.4, to the left
        {100, 30, 0.6f, 60},     // divisor 1 up to 33.3
        {200, 150, 1, 200 / 4.5f},
        {150, 60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maniability << " " << c.speed << " " << c.input);
        runtime().Reset();
        Ground();
        // The base speed is the held speed, so the throttle keeps it exactly.
        SetStats(c.speed, 1, c.maniability);
        Kart& kart = MakeKart();
        CarControl& car = Driving(kart);
        car.currentSpeed = c.speed;
        car.Accelerate(1);
        car.Steer(c.input);
        Steps(1);
        EXPECT_NEAR(car.currentSteerDirection, c.rate, 1e-3f);
        const float start = Heading(kart);
        Steps(50);  // one second
        EXPECT_NEAR(math::DeltaAngle(start, Heading(kart)), c.rate, 0.05f);
    }
}

TEST_F(KartDriving, SteeringWithTheBoostModifierUsesTheSpeedAfterIt) {
    Ground();
    SetStats(50, 1, 150);
    CarControl& car = Driving(MakeKart());
    car.currentSpeed = 50;
    car.Accelerate(1);
    car.Steer(1);
    car.Boost(10, 50);
    Steps(1);
    // 50 + push 3 + modifier 50 = 103: 150 / (103 * 1.5 / 50).
    EXPECT_NEAR(car.currentSpeed, 103, 1e-3f);
    EXPECT_NEAR(car.currentSteerDirection, 150 / (103 * 1.5f / 50), 1e-3f);
}

TEST_F(KartDriving, KartTiltsOntoARampQuicklyAndKeepsItsHeading) {
    // A slope rising 20 degrees towards +z; the kart rests on it level, facing up the slope, yawed 30.
    const Vec3 euler{-20, 0, 0};
    Ground({2000, 1, 2000}, {0, -0.5f, 0}, euler);
    const Vec3 normal = math::Euler(euler) * math::kUp;
    Kart& kart = MakeKart("Blaze", {0, kRadius + 0.3f, 0}, {0, 30, 0});
    ASSERT_NEAR(Tilt(kart, normal), 20, 0.01f);
    Steps(1);
    // One step turns the up axis by a fifth (10 x 0.02) of the way.
    EXPECT_NEAR(Tilt(kart, normal), 16, 0.1f);
    Steps(24);
    EXPECT_LT(Tilt(kart, normal), 0.2f);
    // The heading about the kart's own up axis is the one it had.
    const Vec3 f = kart.transform().forward();
    const Vec3 slopeForward = math::Euler(euler) * math::Euler(0, 30, 0) * math::kForward;
    EXPECT_LT(math::Angle(f, slopeForward), 0.2f);
}

TEST_F(KartDriving, KartInTheAirRightsItselfAtTheSlowerRate) {
    // Nothing within 2 units below: the kart turns towards world up by 1 x 0.02 per step.
    Ground();
    Kart& kart = MakeKart("Blaze", {0, 400, 0}, {0, 45, 30});
    const float heading = Heading(kart);
    Steps(1);
    EXPECT_NEAR(Tilt(kart), 30 * 0.98f, 0.05f);
    Steps(49);
    EXPECT_NEAR(Tilt(kart), 30 * std::pow(0.98f, 50), 0.3f);
    EXPECT_NEAR(Heading(kart), heading, 0.5f);
}

TEST_F(KartDriving, GroundOutsideTheGroundLayersCountsAsAir) {
    engine::GameObject& g = Ground();
    g.SetLayer(kKartLayer);
    Kart& kart = MakeKart("Blaze", {0, kRadius, 0}, {0, 0, 20});
    Steps(1);
    EXPECT_NEAR(Tilt(kart), 20 * 0.98f, 0.05f);
}

}  // namespace
