#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;
struct RaycastHit;

// Runs the physics world for the scene graph: once per fixed step of the runtime (after the components'
// FixedUpdate) it hands transform changes to the world, steps it, writes the dynamic bodies back to their
// transforms and delivers the step's trigger and collision notifications to the components of the objects
// involved (the collider's own object, and its body's object when that is another one).
class PhysicsSystem : public EngineSystem {
public:
    // The system, registered with the runtime on first use.
    static PhysicsSystem& Get();

    FrameSlot slot() const override { return FrameSlot::Physics; }
    void OnFixedStep(float dt) override;
    void OnShutdown() override;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool hitTriggers,
                 RaycastHit& hit);

    // The world, made when first needed and dropped when the last collider and body leave it, so that a
    // new scene starts from the same state every time.
    PhysicsWorld& world();
    bool hasWorld() const { return world_ != nullptr; }

    // Called by the components as they are enabled and disabled, and when their settings change.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Refresh(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

private:
    PhysicsSystem() = default;

    struct Delivery {
        PhysicsEvent::Kind kind;
        Ref<Collider> a, b;
        int contactCount = 0;
        ContactPoint contacts[PhysicsEvent::kMaxContacts];
        Vec3 relativeVelocity{0.0f};
    };

    Rigidbody* FindOwner(const Collider& collider) const;
    // Whether the world holds what the collider is now (its transform stood still, its trigger flag too).
    static bool Unchanged(const Collider& collider);
    // Takes the move of a collider that rides as its body itself, where nothing else changed.
    static bool RidesAsBody(Collider& collider);
    void RefreshMovedColliders();
    // The refresh after `body` joined or left the world.
    void RefreshCollidersOf(const Rigidbody& body);
    // Adds the registered colliders at and below `t` to refreshing_.
    void CollectBelow(const Transform& t);
    // Refresh of a collider known to be registered.
    void RefreshRegistered(Collider& collider);
    void PushTransforms();
    void PullTransforms();
    void Deliver();
    void DeliverSide(Collider& self, Collider& other, const Delivery& d, bool selfIsA);
    void DeliverTo(GameObject& receiver, Collider& self, Collider& other, const Delivery& d, bool selfIsA);
    void DropWorldIfEmpty();
    Collider*& FirstOn(const Transform& transform);

    std::unique_ptr<PhysicsWorld> world_;
    Vec3 gravity_{0.0f, -75.0f, 0.0f};
    // In the order of registration.
    std::vector<Collider*> colliders_;
    uint64_t nextOrder_ = 1;
    // The first registered collider on each transform, by the transform's object slot; the others follow
    // through Collider::nextOnTransform_.
    std::vector<Collider*> onTransform_;
    // The colliders on the transforms that moved since the last step (working list of each step).
    std::vector<Collider*> moved_;
    // The colliders to refresh as a body joins or leaves the world (working list).
    std::vector<Collider*> refreshing_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Delivery> deliveries_;
    std::vector<Ref<Component>> receivers_;
};

}  // namespace engine
