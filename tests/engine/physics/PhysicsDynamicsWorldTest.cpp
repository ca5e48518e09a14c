#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsDynamicsWorld.h"

using engine::PhysicsDynamicsWorld;

namespace {

// Bodies dropped in heaps on a floor among walls (static objects put to sleep as the engine puts its
// colliders, one left awake, one kinematic), a kinematic body sweeping through them, a ball shot at the
// walls fast enough to be swept, in Bullet's own dynamics world or in ours. Objects join and leave on the way, so the world's object array is
// reshuffled.
class Scene {
public:
    explicit Scene(bool ours)
        : dispatcher_(&config_), floorShape_(btVector3(20, 1, 20)), wallShape_(btVector3(0.5f, 2, 6)), ball_(0.5f),
          box_(btVector3(0.5f, 0.5f, 0.5f)) {
        if (ours) world_ = std::make_unique<PhysicsDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
        else world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
        world_->setForceUpdateAllAabbs(false);
        AddStatic(floorShape_, btVector3(0, -1, 0), btCollisionObject::CF_STATIC_OBJECT, true);
        for (int i = 0; i < 6; ++i)
            AddStatic(wallShape_, btVector3(-9.0f + 3.5f * i, 2, 8), btCollisionObject::CF_STATIC_OBJECT, i != 3);
        AddStatic(wallShape_, btVector3(12, 2, -8), btCollisionObject::CF_KINEMATIC_OBJECT, true);
        for (int i = 0; i < 12; ++i) AddBody(i % 2 ? static_cast<btCollisionShape*>(&ball_) : &box_, btVector3(-4.0f + (i % 4) * 1.1f, 1 + 1.2f * (i / 4), 0.3f * i));
        // A fast ball, swept by Bullet so it cannot pass through a wall in one step.
        AddBody(&ball_, btVector3(-9, 1, -2));
        shot_ = bodies_.back().get();
        shot_->setCcdMotionThreshold(0.2f);
        shot_->setCcdSweptSphereRadius(0.4f);
        // The sweeper: kinematic, never asleep, driven by its owner.
        sweeper_ = MakeBody(&box_, 0, btVector3(-15, 0.5f, 0));
        sweeper_->setCollisionFlags(sweeper_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        sweeper_->setActivationState(DISABLE_DEACTIVATION);
        world_->addRigidBody(sweeper_.get());
    }
    ~Scene() {
        for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
    }

    void Step(int step) {
        btTransform t = sweeper_->getWorldTransform();
        t.setOrigin(btVector3(-15 + 0.05f * step, 0.5f, 0.4f * std::sin(0.01f * step)));
        sweeper_->setWorldTransform(t);
        if (step % 150 == 30) {
            shot_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-9, 2, -2)));
            shot_->setLinearVelocity(btVector3(2, 3, 180));
            shot_->activate();
        }
        if (step == 100) {
            // A wall from the middle of the array leaves, a body too, and others join at the end.
            world_->removeCollisionObject(statics_[2].get());
            world_->removeRigidBody(bodies_[5].get());
            AddStatic(wallShape_, btVector3(4, 2, -3), btCollisionObject::CF_STATIC_OBJECT, true);
            AddBody(&ball_, btVector3(0, 6, 0));
        }
        if (step == 200) {
            world_->removeRigidBody(bodies_[0].get());
            world_->removeCollisionObject(statics_[0].get());
            AddStatic(floorShape_, btVector3(0, -1.01f, 0), btCollisionObject::CF_STATIC_OBJECT, true);
        }
        world_->stepSimulation(1.0f / 60, 0, 1.0f / 60);
    }

    btCollisionWorld& world() { return *world_; }

private:
    std::unique_ptr<btRigidBody> MakeBody(btCollisionShape* shape, btScalar mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        return std::make_unique<btRigidBody>(info);
    }
    void AddBody(btCollisionShape* shape, const btVector3& at) {
        bodies_.push_back(MakeBody(shape, 1, at));
        world_->addRigidBody(bodies_.back().get());
    }
    void AddStatic(btCollisionShape& shape, const btVector3& at, int flags, bool asleep) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setCollisionFlags(flags);
        o->getWorldTransform().setOrigin(at);
        if (asleep) o->forceActivationState(ISLAND_SLEEPING);
        world_->addCollisionObject(o.get(), 1, -1);
        statics_.push_back(std::move(o));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btBoxShape floorShape_, wallShape_;
    btSphereShape ball_;
    btBoxShape box_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::unique_ptr<btRigidBody> sweeper_;
    btRigidBody* shot_ = nullptr;
};

bool Same(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

}  // namespace

// Step after step, through heaps settling and falling asleep, the sweeper waking them, the shot ball
// swept into a wall, objects joining and leaving: every object stands exactly where Bullet's own world has it, moving alike, awake or asleep
// alike, in the same island, with the same bounds in the broadphase.
TEST(PhysicsDynamicsWorld, StepsAsBulletsOwnWorld) {
    Scene bullet(false), ours(true);
    int asleep = 0;
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        bullet.Step(step);
        ours.Step(step);
        const btCollisionObjectArray& a = bullet.world().getCollisionObjectArray();
        const btCollisionObjectArray& b = ours.world().getCollisionObjectArray();
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(Same(&a[i]->getWorldTransform(), &b[i]->getWorldTransform(), sizeof(btTransform)));
            ASSERT_EQ(a[i]->getActivationState(), b[i]->getActivationState());
            ASSERT_EQ(a[i]->getIslandTag(), b[i]->getIslandTag());
            ASSERT_EQ(a[i]->getCompanionId(), b[i]->getCompanionId());
            ASSERT_EQ(a[i]->getHitFraction(), b[i]->getHitFraction());
            ASSERT_TRUE(Same(&a[i]->getBroadphaseHandle()->m_aabbMin, &b[i]->getBroadphaseHandle()->m_aabbMin, sizeof(btVector3)));
            ASSERT_TRUE(Same(&a[i]->getBroadphaseHandle()->m_aabbMax, &b[i]->getBroadphaseHandle()->m_aabbMax, sizeof(btVector3)));
            if (const btRigidBody* body = btRigidBody::upcast(a[i])) {
                const btRigidBody* other = btRigidBody::upcast(b[i]);
                ASSERT_TRUE(other);
                ASSERT_TRUE(Same(&body->getLinearVelocity(), &other->getLinearVelocity(), sizeof(btVector3)));
                ASSERT_TRUE(Same(&body->getAngularVelocity(), &other->getAngularVelocity(), sizeof(btVector3)));
                asleep += body->getActivationState() == ISLAND_SLEEPING;
            }
        }
    }
    // The heaps do settle and sleep on the way.
    EXPECT_GT(asleep, 0);
}
