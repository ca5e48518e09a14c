/*
 * Checks what a kart suffers when it meets an obstacle: its control is switched off for a while,
 * its speed is lost or replaced by a push, and listeners are told. Some tests let the physics find
 * the contact, while others place the obstacle far away and call Impact directly, so that no
 * contact adds to the count. The fixture counts the notifications of obstacles made through it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "game/Obstacles/MonsterObstacle.h"
#include "game/Obstacles/Obstacle.h"
#include "game/support/RaceFixture.h"

namespace {

using engine::Vec3;

// The race in small with the player's kart as a free, weightless body a little off the track's centre.
class ObstacleTest : public testsupport::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // One frame runs before the kart is moved and freed, so start-up work is done by the time
        // the body can react to forces.
        Frames(1);
        kart->transform().SetPosition(spot);
        body->SetKinematic(false);
        body->SetUseGravity(false);
    }
    void Step(int n = 1) { Frames(n, engine::Time::kFixedDeltaTime); }
    template <class T = Obstacle>
    T& Make(Vec3 at) {
        runtime().BeginCreationBatch();
        engine::GameObject& object = engine::GameObject::Create("Obstacle");
        object.transform().SetPosition(at);
        T& obstacle = object.AddComponent<T>();
        // Counts impacts on the fixture, whichever obstacle reports them.
        obstacle.onKartTriggered.AddListener([this] { ++triggered; });
        runtime().EndCreationBatch();
        return obstacle;
    }
    const Vec3 spot{500, 0.5f, 500};
    int triggered = 0;
};

TEST_F(ObstacleTest, SolidAndTriggerCollidersEachGiveAnImpact) {
    // The box's near face is 1.4 units from the kart's position, while the sphere of radius 4
    // reaches past it (2.4 < 4). One obstacle thus meets the kart in both ways, and each collider
    // adds one impact.
    Obstacle& obstacle = Make(spot + Vec3(0, 0, 2.4f));
    obstacle.gameObject().AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    auto& trigger = obstacle.gameObject().AddComponent<engine::SphereCollider>();
    trigger.SetTrigger(true);
    trigger.SetRadius(4);
    Step(3);
    EXPECT_EQ(triggered, 2);
    EXPECT_FALSE(control->enabled());
}

TEST_F(ObstacleTest, StunsForItsDurationWithoutAPushByDefault) {
    Obstacle& obstacle = Make(spot + Vec3(0, 0, 50));
    obstacle.stunDuration = 0.5f;
    control->currentSpeed = 12;
    obstacle.Impact(*kart);
    EXPECT_FALSE(control->enabled());
    EXPECT_EQ(control->currentSpeed, 0.f);
    EXPECT_EQ(body->velocity(), Vec3(0));
    EXPECT_EQ(triggered, 1);
    // The 0.5 s stun is bracketed: at 0.45 s control is still off, and by 0.55 s it must be back.
    RunFor(0.45, engine::Time::kFixedDeltaTime);
    EXPECT_FALSE(control->enabled());
    RunFor(0.1, engine::Time::kFixedDeltaTime);
    EXPECT_TRUE(control->enabled());
}

TEST_F(ObstacleTest, PushedKartKeepsThePushWhileStunned) {
    Obstacle& obstacle = Make(spot + Vec3(0, 0, 50));
    obstacle.appliedForce = {0, 0, -10};
    control->kartRigidbody = body;
    body->SetMass(300);  // a velocity change ignores mass
    obstacle.Impact(*kart);
    Step(25);
    EXPECT_LE(glm::length(body->velocity() - Vec3(0, 0, -10)), 1e-3f);
    // Half a second, the length of 25 steps, at 10 units a second gives the 5 units; the stun has
    // to leave the speed alone for that long.
    EXPECT_NEAR(kart->transform().position().z, spot.z - 5, 0.3f);
}

TEST_F(ObstacleTest, ContactsOfObjectsWithoutAKartDoNothing) {
    Obstacle& obstacle = Make(spot + Vec3(0, 0, 50));
    obstacle.gameObject().AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    engine::GameObject& crate = engine::GameObject::Create("Crate");
    // The obstacle's box begins at 49 along z and the crate's centre lies only 0.4 short of it, so
    // the two boxes touch. The kart is nearly 49 units away and must stay unaffected.
    crate.transform().SetPosition(spot + Vec3(0, 0, 48.6f));
    crate.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    crate.AddComponent<engine::BoxCollider>();
    Step(3);
    EXPECT_EQ(triggered, 0);
    EXPECT_TRUE(control->enabled());
}

TEST_F(ObstacleTest, MonsterHitsAtTheKartAttacksAndShakesTheCamera) {
    MonsterObstacle& monster = Make<MonsterObstacle>(spot + Vec3(0, 0, 50));
    engine::GameObject& model = engine::GameObject::Create("Model", &monster.transform());
    engine::Animator& animator = model.AddComponent<engine::Animator>();
    engine::GameObject& fx = engine::GameObject::Create("Hit", &monster.transform());
    auto& emitter = fx.AddComponent<engine::ParticleEmitter>();
    // Stopped beforehand, so that finding it playing later proves the impact started it.
    emitter.Stop(true);
    monster.fxCollision = &emitter;
    // The model was added after the monster was created; after this frame the monster must have
    // found the animator on its child.
    Step();
    ASSERT_EQ(monster.animator.Get(), &animator);
    EXPECT_EQ(monster.stunDuration, 2.f);

    monster.Impact(*kart);
    EXPECT_FALSE(control->enabled());
    EXPECT_EQ(triggered, 1);
    // The effect began at the monster, 50 units off, so equal positions show that the impact moved
    // it to the kart.
    EXPECT_EQ(fx.transform().position(), kart->transform().position());
    EXPECT_TRUE(emitter.isPlaying());
    EXPECT_TRUE(animator.GetTrigger("attack"));
    // Read with no frame in between, before the timer can run down.
    EXPECT_FLOAT_EQ(shake->shakeTimer(), 0.2f);
}

}  // namespace
