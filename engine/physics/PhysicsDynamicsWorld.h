#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

// Bullet's dynamics world, stepping exactly as Bullet's own, with its walks over every collision object at
// every step (bounds refresh, kinematic state, islands) held to the objects they can change. Most of a
// race's objects are the track's colliders: static or kinematic, not bodies, and asleep. Bullet never
// wakes such an object (it wakes only dynamic ones unless forced), never refreshes the bounds of a
// sleeping one, never gives one an island or a solver body; each step it only writes the same three
// values to it again (hit fraction 1, island -1, solver body -2), which such an object is given once as it
// joins the world. Whoever forces one awake later must take it out and put it back. The walks keep
// Bullet's order: that of the world's object array.
class PhysicsDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    PhysicsDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* config);
    ~PhysicsDynamicsWorld() override;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* object) override;

    void updateAabbs() override;

    // The objects the per-step walks visit, in the order of the world's object array.
    const btAlignedObjectArray<btCollisionObject*>& walked() const { return walked_; }

protected:
    void saveKinematicState(btScalar timeStep) override;
    // Bullet works out every moving body's next pose here, and reads it only for a body it sweeps (one with
    // a motion threshold): for the others it only resets the hit fraction.
    void createPredictiveContacts(btScalar timeStep) override;

private:
    class Islands;

    // Whether an object takes part in the walks: bodies, and anything neither static nor kinematic.
    static bool Walked(const btCollisionObject* object);
    void Walk(btCollisionObject* object);
    void Unwalk(btCollisionObject* object);

    btAlignedObjectArray<btCollisionObject*> walked_;
};

}  // namespace engine
