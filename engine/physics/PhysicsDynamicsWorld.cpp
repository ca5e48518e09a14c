#include "engine/physics/PhysicsDynamicsWorld.h"

#include <new>

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

namespace {

constexpr int kStaticOrKinematic = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;

}  // namespace

// Bullet's island bookkeeping over the walked objects only, with the same island numbers, union and
// solver order.
class PhysicsDynamicsWorld::Islands : public btSimulationIslandManager {
public:
    explicit Islands(const PhysicsDynamicsWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        const btAlignedObjectArray<btCollisionObject*>& objects = world_.walked();
        int index = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* object = objects[i];
            if (!(object->getCollisionFlags() & kStaticOrKinematic)) object->setIslandTag(index++);
            object->setHitFraction(1);
            object->setCompanionId(-1);
        }
        initUnionFind(index);
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        const btAlignedObjectArray<btCollisionObject*>& objects = world_.walked();
        int index = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* object = objects[i];
            if (object->getCollisionFlags() & kStaticOrKinematic) {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
                continue;
            }
            object->setIslandTag(getUnionFind().find(index));
            // Where the island's member sits in the world's object array.
            getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
            object->setCompanionId(-1);
            ++index;
        }
    }

private:
    const PhysicsDynamicsWorld& world_;
};

PhysicsDynamicsWorld::PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                                           btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // In place of the island manager the base made, which it frees as its own when it goes.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(*this);
}

PhysicsDynamicsWorld::~PhysicsDynamicsWorld() = default;

bool PhysicsDynamicsWorld::Walked(const btCollisionObject* object) {
    // One that joins awake keeps its bounds refreshed, as Bullet's walk does: only its owner could put it to
    // sleep, and an owner that does so (the engine's colliders) does it before the object joins.
    return btRigidBody::upcast(object) || !(object->getCollisionFlags() & kStaticOrKinematic) || object->isActive();
}

void PhysicsDynamicsWorld::Walk(btCollisionObject* object) {
    const int at = object->getWorldArrayIndex();
    if (at < 0 || at >= m_collisionObjects.size() || m_collisionObjects[at] != object) return;
    if (!Walked(object)) {
        // What Bullet's walks would write to it at every step.
        object->setHitFraction(1);
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        return;
    }
    // Joining objects go to the end of the world's array.
    if (walked_.findLinearSearch(object) == walked_.size()) walked_.push_back(object);
}

void PhysicsDynamicsWorld::Unwalk(btCollisionObject* object) {
    walked_.remove(object);
    // A removal moves the world's last object into the gap: the walks follow the array's order.
    for (int i = 1; i < walked_.size(); ++i) {
        btCollisionObject* moved = walked_[i];
        int j = i;
        for (; j > 0 && walked_[j - 1]->getWorldArrayIndex() > moved->getWorldArrayIndex(); --j) walked_[j] = walked_[j - 1];
        walked_[j] = moved;
    }
}

void PhysicsDynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    Walk(object);
}

void PhysicsDynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    Walk(body);
}

void PhysicsDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    Walk(body);
}

void PhysicsDynamicsWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    Unwalk(body);
}

void PhysicsDynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    Unwalk(object);
}

void PhysicsDynamicsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (int i = 0; i < walked_.size(); ++i)
        if (walked_[i]->isActive()) updateSingleAabb(walked_[i]);
}

void PhysicsDynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < walked_.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(walked_[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
    }
}

void PhysicsDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    const bool sweeps = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (sweeps && body->getCcdSquareMotionThreshold() != 0)
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
        else
            body->setHitFraction(1);
    }
}

}  // namespace engine
