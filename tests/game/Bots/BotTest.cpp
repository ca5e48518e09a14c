#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotManager.h"
#include "game/Bots/BotRig.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

constexpr float kStep = engine::Time::kFixedDeltaTime;

float Horizontal(Vec3 a, Vec3 b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

class BotDriving : public testsupport::BotRig {
protected:
    void SetUp() override {
        BotRig::SetUp();
        Ground();
    }
    BotManager& MakeRoute(const std::vector<Vec3>& points) { return MakeMap(points); }
    // A fresh race for the next case of a table.
    void ResetRace() {
        TearDown();
        SetUp();
    }

    Bot& MakeBot(Vec3 at = {0, kRadius, 0}) { return static_cast<Bot&>(Driving(MakeKart<Bot>("EnemyKart3", at))); }

    // Steps until the kart has written its time (or the limit), returning the steps taken.
    int DriveUntilTimed(Bot& bot, int limit) {
        int steps = 0;
        while (bot.isTiming() && steps < limit) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
};

TEST_F(BotDriving, PlannedSpeedCountsTheFirstLegIn3DAndTheRouteAlongTheGround) {
    struct Case {
        const char* what;
        std::vector<Vec3> route;
        float time, speed;
    };
    const float y = kRadius;
    const std::vector<Case> cases = {
        // First leg 30 up and 40 ahead: 50; then two legs of 50 on the ground, whatever their climbs.
        {"climbs", {{0, y + 30, 40}, {30, y + 130, 80}, {-18, y + 123, 94}}, 20, 150.f / 20},
        {"one point", {{0, y, 90}}, 30, 3},
        {"flat", {{0, y, 60}, {0, y, 160}}, 16, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetRace();
        MakeRoute(c.route);
        Bot& bot = MakeBot();
        bot.Init(c.time, 0);
        EXPECT_NEAR(bot.currentSpeed, c.speed, 1e-4f);
        EXPECT_TRUE(log.Has("EV: EnemyKart3= " + std::string(c.time == 20 ? "20" : c.time == 30 ? "30" : "16")));
    }
}

TEST_F(BotDriving, StaysKinematicAndStillUntilLaunchedThenDrivesAtItsPlannedSpeed) {
    MakeRoute({{0, kRadius, 300}, {0, kRadius, 400}});
    Bot& bot = MakeBot();
    bot.Init(40, 0);  // (300 + 100) / 40 = 10 per second
    Steps(50);
    EXPECT_TRUE(bot.kartRigidbody->isKinematic());
    EXPECT_NEAR(bot.transform().position().z, 0, 1e-4);
    EXPECT_FALSE(bot.isTiming());
    EXPECT_EQ(bot.raceTime(), 0.f);

    bot.Launch();
    EXPECT_FALSE(bot.kartRigidbody->isKinematic());
    EXPECT_EQ(bot.destination(), Vec3(0, kRadius, 300));  // the first point without an offset
    Steps(100);
    // Less what the ground's friction takes in the first steps.
    EXPECT_NEAR(bot.transform().position().z, 100 * kStep * 10, 1.0f);
    EXPECT_NEAR(bot.kartRigidbody->velocity().z, 10, 0.5f);
    EXPECT_NEAR(bot.raceTime(), 100 * kStep, 1e-4);
}

TEST_F(BotDriving, WritesItsTimeOnceWithinReachOfTheOffsetLastDestinationThenBrakes) {
    MakeRoute({{0, kRadius, 100}, {0, kRadius, 150}, {0, kRadius, 200}});
    Bot& bot = MakeBot();
    bot.Init(10, 0);
    bot.Launch();

    int steps = 0;
    Vec3 before = bot.transform().position();
    while (bot.isTiming() && steps < 2000) {
        before = bot.transform().position();
        Steps(1);
        ++steps;
    }
    ASSERT_FALSE(bot.isTiming());
    EXPECT_EQ(bot.spotIndex(), 2);
    const Vec3 last = bot.destination();
    EXPECT_NE(last, Vec3(0, kRadius, 200));
    EXPECT_LE(std::abs(last.x), Bot::RANGE);
    EXPECT_LE(std::abs(last.z - 200), Bot::RANGE);
    // The step that wrote the time started within reach of the offset point.
    EXPECT_LT(Horizontal(before, last), Bot::MIN_DISTANCE_SPOT);
    // The time is the steps counted before that step; the clock stops there.
    EXPECT_NEAR(bot.raceTime(), (steps - 1) * kStep, 1e-3);

    // Braking: the speed falls by a tenth every step while the kart stays near the point.
    const float speed = bot.currentSpeed;
    Steps(1);
    EXPECT_NEAR(bot.currentSpeed, speed * (1 - 5 * kStep), 1e-4);
    Steps(60);
    EXPECT_LT(bot.currentSpeed, 0.01f * speed);
    EXPECT_NEAR(bot.raceTime(), (steps - 1) * kStep, 1e-3);
    EXPECT_FALSE(bot.isTiming());
}

TEST_F(BotDriving, SinglePointRouteEndsAtThePointItselfWithoutOffset) {
    MakeRoute({{20, kRadius, 120}});
    Bot& bot = MakeBot();
    bot.Init(12, 0);
    bot.Launch();
    const int steps = DriveUntilTimed(bot, 2000);
    ASSERT_FALSE(bot.isTiming());
    EXPECT_EQ(bot.spotIndex(), 0);
    EXPECT_EQ(bot.destination(), Vec3(20, kRadius, 120));
    EXPECT_NEAR(bot.raceTime(), (steps - 1) * kStep, 1e-3);
}

TEST_F(BotDriving, HeadsForEachPointInTurnAndSteersTowardIt) {
    MakeRoute({{0, kRadius, 40}, {200, kRadius, 40}});
    Bot& bot = MakeBot();
    bot.Init(20, 0);
    bot.Launch();
    // Point 0, 40 ahead, counts as reached 10 units on; then the kart turns right toward point 1.
    Steps(60);
    EXPECT_EQ(bot.spotIndex(), 1);
    Steps(5);
    EXPECT_GT(bot.currentSteerDirection, 0.f);
    EXPECT_GT(bot.transform().eulerAngles().y, 0.f);
    EXPECT_LT(bot.transform().eulerAngles().y, 90.f);
    // Pitch and roll stay as they were: the heading alone turns.
    EXPECT_NEAR(math::Angle(bot.transform().up(), math::kUp), 0, 0.5f);
}

TEST_F(BotDriving, SteeringValueIsDampedBySpeedAndClamped) {
    struct Case {
        float speed, maniability, direction, expected;
    };
    // sin(90 deg) = 1 to the right; speed 100 divides by 3; speed 10 by 1.
    for (const Case c : {Case{10, 150, 1, 90}, Case{100, 150, 1, 50}, Case{100, 150, -1, -50}, Case{10, 60, 1, 60}}) {
        SCOPED_TRACE(c.speed);
        ResetRace();
        SetStats(100, 1, c.maniability);
        MakeRoute({{c.direction * 1000, kRadius, 0}});
        Bot& bot = MakeBot();
        bot.Init(100, 0);
        bot.Launch();
        bot.currentSpeed = c.speed;
        Steps(1);
        EXPECT_NEAR(bot.currentSteerDirection, c.expected, 0.5f);
    }
}

TEST_F(BotDriving, TheHandleTurnsWithTheSteeringAndKeepsItsTilt) {
    // Full steering either way turns the handle 30 degrees about up; the tilt it was made with stays and the
    // yaw it was made with goes.
    for (const float direction : {1.0f, -1.0f}) {
        SCOPED_TRACE(direction);
        ResetRace();
        MakeRoute({{direction * 1000, kRadius, 0}});
        Bot& bot = MakeBot();
        engine::Transform& handle = engine::GameObject::Create("Handle", &bot.transform()).transform();
        handle.SetLocalRotation(math::Euler(20, 5, 0));
        bot.handle = &handle;
        bot.Init(100, 0);
        bot.Launch();
        for (int step = 0; step < 3; ++step) {
            Steps(1);
            // The kart turns toward the point as it goes, so the steering is a hair under full.
            const Vec3 angles = handle.localEulerAngles();
            EXPECT_NEAR(angles.x, 20, 1e-3f);
            EXPECT_NEAR(math::DeltaAngle(0, angles.z), 0, 1e-3f);
            EXPECT_NEAR(math::DeltaAngle(direction * 30, angles.y), 0, 0.5f);
        }
    }
}

TEST_F(BotDriving, TheWheelsRollWithTheSpeedAndSteerTheSameWhetherAFrameHoldsOneStepOrTwo) {
    // 5 degrees of roll about the axle per unit of speed per second; the front wheels steer toward the turn.
    // The wheels are seen once a frame and turn once a frame, by all of its steps.
    struct Wheels {
        engine::Quat front, back;
    };
    auto drive = [&](int stepsPerFrame) {
        ResetRace();
        MakeRoute({{300, kRadius, 300}});
        Bot& bot = MakeBot();
        for (const bool front : {true, false}) {
            for (const float side : {-1.0f, 1.0f}) {
                engine::Transform& wheel = engine::GameObject::Create("Wheel", &bot.transform()).transform();
                wheel.SetLocalPosition({side, 0, front ? 1.0f : -1.0f});
                (front ? bot.frontWheels : bot.backWheels).push_back(&wheel);
            }
        }
        bot.Init(42.43f, 0);  // 424.3 / 42.43 = 10 per second
        bot.Launch();
        Frames(40 / stepsPerFrame, stepsPerFrame * kStep);
        EXPECT_EQ(bot.frontWheels[0]->localRotation(), bot.frontWheels[1]->localRotation());
        EXPECT_EQ(bot.backWheels[0]->localRotation(), bot.backWheels[1]->localRotation());
        return Wheels{bot.frontWheels[0]->localRotation(), bot.backWheels[0]->localRotation()};
    };
    const Wheels one = drive(1), two = drive(2);
    // Less what the ground's friction takes in the first steps.
    const Vec3 axle = glm::axis(one.back);
    EXPECT_NEAR(std::abs(axle.x), 1, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(one.back)), 40 * kStep * 10 * 5, 3.0f);
    EXPECT_GT((one.front * math::kForward).x, 0.01f) << "the front wheels steer to the right";
    EXPECT_NEAR(math::Angle(one.back, two.back), 0, 1e-3f);
    EXPECT_NEAR(math::Angle(one.front, two.front), 0, 0.05f);
}

TEST_F(BotDriving, AFrontWheelSpunAnyWayRoundSteersTowardTheTurn) {
    // A front wheel is its back wheel's spin about the axle, steered about up toward the turn: also once it
    // has spun past a quarter turn, where its own heading reads half a turn off.
    for (const float direction : {1.0f, -1.0f}) {
        SCOPED_TRACE(direction);
        ResetRace();
        MakeRoute({{direction * 1000, kRadius, 0}});
        Bot& bot = MakeBot();
        for (const bool front : {true, false}) {
            engine::Transform& wheel = engine::GameObject::Create("Wheel", &bot.transform()).transform();
            wheel.SetLocalPosition({1, 0, front ? 1.0f : -1.0f});
            (front ? bot.frontWheels : bot.backWheels).push_back(&wheel);
        }
        bot.Init(10, 0);  // 100 per second: 10 degrees of spin a step
        bot.Launch();
        float furthest = 0;
        for (int step = 1; step <= 30; ++step) {
            SCOPED_TRACE(step);
            Steps(1);
            furthest = std::max(furthest, glm::degrees(glm::angle(bot.backWheels[0]->localRotation())));
            engine::Quat steer = bot.frontWheels[0]->localRotation() * glm::inverse(bot.backWheels[0]->localRotation());
            if (steer.w < 0) steer = -steer;
            EXPECT_NEAR(steer.x, 0, 1e-4f);
            EXPECT_NEAR(steer.z, 0, 1e-4f);
            EXPECT_GT(steer.y * direction, 0.005f);
        }
        EXPECT_GT(furthest, 180.0f);
    }
}

TEST_F(BotDriving, BoostsChangeNothing) {
    MakeRoute({{0, kRadius, 500}});
    Bot& bot = MakeBot();
    bot.Init(50, 0);
    bot.Launch();
    Steps(5);
    const float speed = bot.currentSpeed;
    bot.Boost(3, 20);
    Steps(20);
    EXPECT_EQ(bot.currentSpeed, speed);
    EXPECT_LT(bot.boostTime(), 0.f);
}

TEST_F(BotDriving, FallStopsTheGroundSpeedAndRespawnFacesForwardAboveTheSpot) {
    BotManager& manager = MakeRoute({{0, kRadius, 100}, {100, kRadius, 100}, {100, kRadius, 300}});
    Bot& bot = MakeBot();
    bot.Init(20, 0);
    bot.Launch();
    for (int i = 0; i < 1000 && bot.spotIndex() < 2; ++i) Steps(1);
    ASSERT_EQ(bot.spotIndex(), 2);
    const Vec3 destination = bot.destination();
    const float speed = bot.currentSpeed;

    bot.kartRigidbody->SetVelocity({5, -3, 7});
    bot.Fall();
    EXPECT_EQ(bot.kartRigidbody->velocity(), Vec3(0, -3, 0));
    EXPECT_EQ(bot.currentSpeed, speed);

    engine::Transform* spot = manager.GetClosestRespawn(bot.transform().position());
    ASSERT_NE(spot, nullptr);
    bot.Respawn(spot);
    EXPECT_EQ(bot.transform().position(), spot->position() + Vec3(0, 5, 0));
    EXPECT_EQ(bot.transform().rotation(), math::Identity());
    EXPECT_EQ(bot.kartRigidbody->velocity(), Vec3(0.0f));
    EXPECT_EQ(bot.spotIndex(), 2);
    EXPECT_EQ(bot.destination(), destination);
    EXPECT_EQ(bot.currentSpeed, speed);
    // It drives on at its planned speed and turns back toward its destination.
    Steps(30);
    EXPECT_NEAR(glm::length(engine::Vec2(bot.kartRigidbody->velocity().x, bot.kartRigidbody->velocity().z)), speed, 0.5f);
    const Vec3 toDestination = math::Normalized(destination - bot.transform().position());
    EXPECT_LT(math::Angle(bot.transform().forward(), toDestination), 45.f);
}

TEST_F(BotDriving, StunStopsTheKartUntilItEndsThenItResumesItsPlannedPace) {
    MakeRoute({{0, kRadius, 200}});
    Kart& kart = MakeKart<Bot>("EnemyKart0");
    Bot& bot = static_cast<Bot&>(Driving(kart));
    bot.Init(20, 0);
    const float planned = bot.currentSpeed;
    bot.Launch();
    Steps(20);
    const float timed = bot.raceTime();
    kart.Stun(1);
    Steps(25);
    EXPECT_FALSE(bot.enabled());
    EXPECT_EQ(bot.currentSpeed, 0.f);
    // The stun does not count in the kart's own race time, so its row keeps its planned time.
    EXPECT_EQ(bot.raceTime(), timed);
    Steps(60);
    EXPECT_TRUE(bot.enabled());
    EXPECT_EQ(bot.currentSpeed, planned);
    EXPECT_TRUE(bot.isTiming());
    EXPECT_GT(bot.raceTime(), timed + 0.5f);
    const Vec3 v = bot.kartRigidbody->velocity();
    EXPECT_NEAR(glm::length(engine::Vec2(v.x, v.z)), planned, 0.5f);
}

TEST_F(BotDriving, NeitherMovesNorCountsOutsideThePlayingState) {
    MakeRoute({{0, kRadius, 300}});
    Bot& bot = MakeBot();
    bot.Init(30, 0);
    bot.Launch();
    Steps(20);
    const float time = bot.raceTime();
    const Vec3 where = bot.transform().position();
    ASSERT_GT(time, 0.f);

    game->SetState(Game::States::Home);
    bot.kartRigidbody->SetVelocity(Vec3(0.0f));
    Steps(50);
    EXPECT_EQ(bot.raceTime(), time);
    EXPECT_NEAR(glm::distance(bot.transform().position(), where), 0, 0.05f);

    game->SetState(Game::States::Playing);
    Steps(10);
    EXPECT_NEAR(bot.raceTime(), time + 10 * kStep, 1e-4);
}

}  // namespace
