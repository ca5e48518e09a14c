#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerGrid.h"

class btBroadphaseInterface;
struct btBroadphaseProxy;
struct btCollisionAlgorithmCreateFunc;
class btCollisionConfiguration;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btPersistentManifold;

namespace engine {

class PhysicsDispatcher;

// A Bullet world with the engine's rules on top: one simulation step per call, colliders that belong to
// bodies, exact trigger and contact tracking from contact points, and ray casts against layer masks.
// Everything it does depends only on the calls made to it, so the same calls give the same results.
class PhysicsWorld {
public:
    // Two shapes within this distance count as touching.
    static constexpr float kContactDistance = 0.005f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 gravity);

    PhysicsBody& CreateBody(const BodySettings& settings, const Pose& pose);
    // Its colliders stay in the world as static ones.
    void DestroyBody(PhysicsBody& body);
    // With a body, `pose` is relative to it; without, it is in the world.
    PhysicsCollider& CreateCollider(const ShapeDesc& shape, bool trigger, PhysicsBody* body, const Pose& pose,
                                    glm::vec3 scale = glm::vec3(1.0f));
    void DestroyCollider(PhysicsCollider& collider);
    void SetColliderEnabled(PhysicsCollider& collider, bool enabled);
    void SetColliderTrigger(PhysicsCollider& collider, bool trigger);
    void SetColliderShape(PhysicsCollider& collider, const ShapeDesc& shape);
    // Does nothing when nothing changed, so it can be called every step.
    void SetColliderPose(PhysicsCollider& collider, const Pose& pose, glm::vec3 scale);
    void SetColliderBody(PhysicsCollider& collider, PhysicsBody* body, const Pose& pose);

    // One simulation step of `dt` seconds; the step's notifications are in events() until the next step.
    void Step(float dt);
    const std::vector<PhysicsEvent>& events() const { return events_; }
    int64_t stepCount() const { return steps_; }

    // Where a ray query reads a collider's layer; without one, the collider's own (SetLayer).
    using LayerOf = int (*)(const PhysicsCollider&);
    // The first collider along the ray within `maxDistance` whose layer is in `layerMask`.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask, PhysicsRayHit& hit,
                 bool hitTriggers = false, LayerOf layerOf = nullptr) const;

    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

private:
    friend class PhysicsBody;
    friend class PhysicsPairFilter;
    friend class PhysicsDispatcher;

    struct PairState {
        uint64_t keyA = 0, keyB = 0;  // collider serials, keyA < keyB
        PhysicsCollider* a = nullptr;
        PhysicsCollider* b = nullptr;
        bool trigger = false;
        int contactCount = 0;
        ContactPoint contacts[PhysicsEvent::kMaxContacts];
        bool operator<(const PairState& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
    };

    void BuildShape(PhysicsCollider& c);
    // Whether a body's only solid collider can be the body's shape itself: convex, in the body's frame.
    static bool CollidesAsItself(const PhysicsCollider& c);
    // How far a solid child's bounding sphere reaches from its body's origin, however the body turns, with
    // room for rounding and margins: kept with the child for the fast bodies' sweep filter.
    static float SweepReach(const PhysicsCollider& c);
    void AddColliderObject(PhysicsCollider& c);
    void RemoveColliderObject(PhysicsCollider& c);
    void Detach(PhysicsCollider& c);
    void Attach(PhysicsCollider& c);
    void RebuildBody(PhysicsBody& body);
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    // Moves the body's triggers to where the body is now.
    void SyncTriggers(PhysicsBody& body);
    void CollectPairs();
    void SweepFastBodies();
    // Whether any trigger's bounds come near the box, so that a sweep through it may meet one.
    bool AnyTriggerNear(const glm::vec3& lo, const glm::vec3& hi) const;
    // Sorts the standing triggers' bounds into the grid again, after triggers came, went or moved.
    void SortTriggers();
    // The trigger's bounds changed: one that stood in the grid is tested on its own from now on.
    void TriggerMoved(PhysicsCollider& c);
    void AddPair(PhysicsCollider* a, PhysicsCollider* b, const btPersistentManifold* manifold, bool swapped);
    void EmitEvents();
    void DropPairs(const PhysicsCollider& c);
    PhysicsCollider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    // Whether two objects should be tested against each other at all.
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleTriangle_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleMesh_, meshCapsule_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_, boxCapsule_;
    std::unique_ptr<PhysicsDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    uint64_t nextSerial_ = 1;
    int64_t steps_ = 0;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<PhysicsCollider>> colliders_;
    // The triggers in the Bullet world, static or riding on a body, each with its broadphase entry (whose
    // bounds the fast bodies' sweep filter reads).
    struct Trigger {
        PhysicsCollider* collider;
        const btBroadphaseProxy* proxy;
    };
    std::vector<Trigger> triggers_;
    // For the sweep filter: the bounds of the triggers that stand still (static, or riding a kinematic body
    // that has not moved them), in cells; the others (riding a simulated body, or moved since) one by one.
    TriggerGrid standingTriggers_;
    std::vector<Trigger> movingTriggers_;
    std::vector<TriggerGrid::Box> triggerBounds_;
    bool triggersChanged_ = true;
    std::vector<PairState> previous_;
    std::vector<PairState> current_;
    std::vector<PhysicsEvent> events_;
};

}  // namespace engine
