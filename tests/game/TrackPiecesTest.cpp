/*
 * Tests the moving and reacting pieces of a track by stepping the engine at its fixed physics
 * interval and reading positions, scales and contacts at chosen game times. The pieces are a boost
 * pad, a growing ramp, a falling snow block, a tank's explosions and a water marker. A shared
 * fixture supplies the stepping and a vector comparison, and the snow and tank fixtures add
 * builders for their own scenes. Those builders also leave pointers in the fixture, which the
 * tests use to look at the parts.
 */
#include <gtest/gtest.h>

#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Boost.h"
#include "game/CylRamp.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Map/Map.h"
#include "game/SnowBloc.h"
#include "game/TankExplosions.h"
#include "game/Water.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Vec3;

// Stands in for a kart's driving component and records the boost calls instead of acting on them.
// The last values start at -1, so the expected boost of 0 can only come from a real call.
class CountingControl : public CarControl {
public:
    void Boost(float time, float boost) override {
        ++boosts;
        lastTime = time;
        lastBoost = boost;
    }
    int boosts = 0;
    float lastTime = -1, lastBoost = -1;
};

class TrackPiecesTest : public testsupport::RuntimeFixture {
protected:
    // Frames last exactly one physics interval, so one frame is meant to match one physics step
    // and counts can be compared with the number of steps.
    void Step(int n = 1) { Frames(n, engine::Time::kFixedDeltaTime); }
    // Steps until an absolute game time, not for a duration. The small margin keeps rounding in
    // the summed clock from adding one step too many.
    void StepTo(double seconds) {
        while (engine::Time::timeAsDouble() < seconds - 1e-6) Step();
    }
    static void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
        // Compares by the length of the difference, so the tolerance covers the three axes
        // together; the actual vector is printed on failure.
        EXPECT_LE(glm::length(actual - expected), tolerance) << actual.x << " " << actual.y << " " << actual.z;
    }
};

TEST_F(TrackPiecesTest, PadRenewsTheBoostOfAKartOnItEveryPhysicsStep) {
    engine::GameObject& pad = engine::GameObject::Create("Pad");
    pad.AddComponent<engine::BoxCollider>().SetTrigger(true);
    pad.GetComponent<engine::BoxCollider>()->SetSize({10, 2, 10});
    Boost& boost = pad.AddComponent<Boost>();
    boost.boostTime = 0.7f;

    engine::GameObject& kart = engine::GameObject::Create("Kart");
    kart.AddComponent<engine::Rigidbody>().SetKinematic(true);
    kart.AddComponent<engine::BoxCollider>().SetSize({2, 1, 3});
    auto& control = kart.AddComponent<CountingControl>();
    control.isEnemy = true;  // no hub here: the haptic is out of the picture
    // An object without a driving component in the pad changes nothing.
    engine::GameObject& crate = engine::GameObject::Create("Crate");
    crate.AddComponent<engine::Rigidbody>().SetKinematic(true);
    crate.AddComponent<engine::BoxCollider>();

    Step(50);  // one second
    // Fifty steps may give 49 calls, which leaves one step for the contact to be noticed. More
    // than 50 would mean that a step had boosted twice.
    EXPECT_GE(control.boosts, 49);
    EXPECT_LE(control.boosts, 50);
    EXPECT_FLOAT_EQ(control.lastTime, 0.7f);
    EXPECT_FLOAT_EQ(control.lastBoost, 0.f);  // keeps the kart's own boost strength

    kart.transform().SetPosition({30, 0, 0});
    // Two steps let the contact end after the jump to x = 30, well outside the pad's half width of
    // 5. Only then is the count taken as the baseline.
    Step(2);
    const int off = control.boosts;
    Step(10);
    EXPECT_EQ(control.boosts, off);
}

TEST_F(TrackPiecesTest, RampGrowsThenSinksBack) {
    runtime().BeginCreationBatch();
    engine::GameObject& ramp = engine::GameObject::Create("Ramp");
    engine::GameObject& cylinder = engine::GameObject::Create("Cylinder", &ramp.transform());
    CylRamp& cyl = ramp.AddComponent<CylRamp>();
    runtime().EndCreationBatch();
    // The test never assigns this field: the ramp has to find its child by itself while it is
    // being created.
    EXPECT_EQ(cyl._itemtoScale.Get(), &cylinder.transform());

    // The times sample each phase: full width reached by 1.6 seconds, still held at 2.95,
    // shrinking by 3.2 and down to a sliver by 4.2. The height stays at 1 throughout.
    StepTo(1.6);
    ExpectNear(cylinder.transform().localScale(), {2000, 1, 2000});
    StepTo(2.95);
    ExpectNear(cylinder.transform().localScale(), {2000, 1, 2000});
    StepTo(3.2);
    EXPECT_LT(cylinder.transform().localScale().x, 1999.f);
    StepTo(4.2);
    ExpectNear(cylinder.transform().localScale(), {0.1f, 1, 0.1f});
}

TEST_F(TrackPiecesTest, RampWidensByItsOwnScale) {
    engine::GameObject& ramp = engine::GameObject::Create("Ramp");
    ramp.transform().SetLocalScale({2, 3, 0.5f});
    engine::GameObject& cylinder = engine::GameObject::Create("Cylinder", &ramp.transform());
    CylRamp& cyl = ramp.AddComponent<CylRamp>();
    cyl._scaleMultiplier = 10;
    StepTo(1.6);
    // Only the width axes are multiplied: x is 2 * 10 = 20 and z is 0.5 * 10 = 5, while the height
    // takes the ramp's own 3.
    ExpectNear(cylinder.transform().localScale(), {20, 3, 5});
}

class SnowBlocTest : public TrackPiecesTest {
protected:
    void SetUp() override {
        TrackPiecesTest::SetUp();
        engine::GameObject& floor = engine::GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, which puts the floor's top at y = 0.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({50, 1, 50});
    }
    // Builds a falling block whose own collider and inner trigger both start disabled, so the
    // tests can see the component enable them. The fixture's pointers are overwritten at each call
    // and describe the latest block only.
    SnowBloc& Block(Vec3 at) {
        runtime().BeginCreationBatch();
        engine::GameObject& block = engine::GameObject::Create("Snow");
        block.transform().SetPosition(at);
        body = &block.AddComponent<engine::Rigidbody>();
        own = &block.AddComponent<engine::BoxCollider>();
        own->SetEnabled(false);
        engine::GameObject& inner = engine::GameObject::Create("Inner", &block.transform());
        child = &inner.AddComponent<engine::BoxCollider>();
        child->SetTrigger(true);
        child->SetEnabled(false);
        SnowBloc& snow = block.AddComponent<SnowBloc>();
        runtime().EndCreationBatch();
        return snow;
    }
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* own = nullptr;
    engine::BoxCollider* child = nullptr;
};

TEST_F(SnowBlocTest, ArmsAfterAFifthOfASecondThenFreezesWhereItLands) {
    Block({0, 4, 0});
    // 0.18 and 0.24 lie on either side of the 0.2 second delay, each more than one physics step
    // away from the other.
    StepTo(0.18);
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(child->enabled());
    StepTo(0.24);
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(child->enabled());

    StepTo(2);
    // Becoming kinematic is the sign of landing. The position is then compared exactly a second
    // later, so even a slow drift would fail.
    ASSERT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), Vec3(0));
    const Vec3 landed = body->transform().position();
    EXPECT_LT(landed.y, 1.2f);
    EXPECT_GT(landed.y, 0.f);
    StepTo(3);
    EXPECT_EQ(body->transform().position(), landed);
}

TEST_F(SnowBlocTest, PassesThroughWhatItTouchesBeforeItIsArmed) {
    Block({0, 0.2f, 0});  // already sinking into the floor
    // Still short of the 0.2 second delay, so the floor must neither stop nor freeze the block. It
    // has to sink by more than 0.1 from its start at 0.2.
    StepTo(0.16);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_LT(body->transform().position().y, 0.1f);
}

// A tank in a map shooting copies of the template `effect` from its muzzle at (3, 2, 1), turned by 90 degrees.
class TankTest : public TrackPiecesTest {
protected:
    // Parses the effect, then builds the game, the map and the tank in one creation batch, so the
    // map is registered and the fields are filled before the batch ends. The final step lets the
    // tank start before the first shot.
    TankExplosions& Tank(const char* effect) {
        std::vector<std::string> errors;
        auto file = engine::SceneFile::Parse(engine::Json::parse(effect), "Boom", errors);
        EXPECT_TRUE(file) << (errors.empty() ? "" : errors.front());
        // The template is kept in the fixture because the tank is given its address. A second call
        // in the same test would replace it under the first tank.
        boom_.emplace(*file);

        runtime().BeginCreationBatch();
        Game& game = engine::GameObject::Create("Game").AddComponent<Game>();
        map = &engine::GameObject::Create("Map").AddComponent<Map>();
        game.SetMap(map);
        engine::GameObject& tank = engine::GameObject::Create("Tank");
        muzzle = &engine::GameObject::Create("Muzzle", &tank.transform()).transform();
        muzzle->SetPosition({3, 2, 1});
        muzzle->SetRotation(engine::math::Euler({0, 90, 0}));
        TankExplosions& explosions = tank.AddComponent<TankExplosions>();
        explosions.fxBoom = &*boom_;
        explosions.boomPos = muzzle;
        runtime().EndCreationBatch();
        Step();
        return explosions;
    }
    // As the tank's animation event does: by name.
    static void Shoot(TankExplosions& explosions) {
        // The lookup goes through the type registry, so it fails if the method is no longer
        // registered under this name. The assertion leaves only this helper, not the calling test.
        const auto* shoot = engine::TypeRegistry::Of<TankExplosions>().FindMethod("Shoot");
        ASSERT_NE(shoot, nullptr);
        (*shoot)(explosions);
    }

    Map* map = nullptr;
    engine::Transform* muzzle = nullptr;

private:
    std::optional<engine::ObjectTemplate> boom_;
};

TEST_F(TankTest, EachShotLeavesOneExplosionUnderTheMap) {
    TankExplosions& explosions = Tank(R"({"objects": [{"name": "Boom"}]})");
    Shoot(explosions);
    Shoot(explosions);
    // Stops the test on a wrong count, since the second child is dereferenced next.
    ASSERT_EQ(map->transform().childCount(), 2);
    const engine::Transform& fx = *map->transform().GetChild(1);
    EXPECT_EQ(fx.gameObject().name(), "Boom");
    ExpectNear(fx.position(), {3, 2, 1});
    // A dot product above 0.999 allows the two forward directions to differ by about 2.5 degrees.
    EXPECT_GT(glm::dot(fx.forward(), muzzle->forward()), 0.999f);
}

TEST_F(TankTest, AnExplosionOverIsShownAgainByALaterShotAsANewOneWould) {
    TankExplosions& explosions = Tank(R"({"objects": [{"name": "Boom", "components": [{"type": "ParticleEmitter",
        "fields": {"preset": "Explosion", "playOnAwake": true, "destroyWhenDone": true}}]}]})");
    // Made when the tank started, showing nothing before a shot.
    ASSERT_EQ(map->transform().childCount(), 1);
    // This pointer identifies the first copy for the rest of the test, to tell a replay from a
    // newly made explosion.
    const engine::ParticleEmitter* first = map->transform().GetChild(0)->gameObject().GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isAlive());

    Shoot(explosions);
    ASSERT_TRUE(first->isAlive());
    ExpectNear(first->transform().position(), {3, 2, 1});
    // Copied by value, so the frames run later do not change the particles kept for the
    // comparison.
    const engine::ParticleSystem shown = first->system();
    Shoot(explosions);  // the first still shows: another copy
    ASSERT_EQ(map->transform().childCount(), 2);
    EXPECT_TRUE(map->transform().GetChild(1)->gameObject().GetComponent<engine::ParticleEmitter>()->isAlive());

    // Three seconds are enough for the first effect to end, which makes it available again.
    StepTo(engine::Time::timeAsDouble() + 3.0);
    EXPECT_FALSE(first->isAlive());
    Shoot(explosions);
    // The count stays at 2 after the third shot, so an existing copy was reused. The next check
    // shows that it was the first one.
    EXPECT_EQ(map->transform().childCount(), 2);
    EXPECT_EQ(engine::ParticleEmitter::Active().back(), first) << "drawn last, as a new copy would be";
    // The same particles as at its first shot, as a new copy's would be.
    ASSERT_EQ(first->system().particleCount(), shown.particleCount());
    for (int i = 0; i < shown.particleCount(); ++i) {
        const auto& now = first->system().particles()[i];
        const auto& then = shown.particles()[i];
        // Compared without a tolerance: the replay has to produce the very same starting values,
        // not merely a similar burst.
        EXPECT_EQ(now.position, then.position) << i;
        EXPECT_EQ(now.velocity, then.velocity) << i;
        EXPECT_EQ(now.lifetime, then.lifetime) << i;
    }
}

TEST_F(TrackPiecesTest, WaterKeepsItsPositionAtCreation) {
    engine::GameObject& water = engine::GameObject::Create("Water");
    water.transform().SetPosition({1, -2, 3});
    Water& marker = water.AddComponent<Water>();
    // Moving the object afterwards shows that the base position was stored at creation and is not
    // read from the transform on demand.
    water.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(marker.posBase(), Vec3(1, -2, 3));
}

}  // namespace
