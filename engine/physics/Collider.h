#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsCollider;
class Rigidbody;

// A collision shape on an object. It belongs to the nearest Rigidbody on its object or above it and moves
// with that body; without one it stands still (and moves only when its transform is moved). A trigger
// reports what enters, stays in and leaves it, and stops nothing. Disabling the component, or
// deactivating its object, takes the shape out of the world.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // The body this collider moves with, or null.
    Rigidbody* attachedRigidbody() const;

    // The shape in the collider's own frame, before its object's scale.
    virtual ShapeDesc Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when their shape fields change, so the world picks the change up at once.
    void ShapeChanged();
    bool isTrigger_ = false;

private:
    friend class PhysicsSystem;
    PhysicsCollider* handle_ = nullptr;
    Rigidbody* owner_ = nullptr;
    // Its place in the order of registration (0 while not registered): the order in which moved colliders
    // are refreshed.
    uint64_t order_ = 0;
    // The next registered collider on the same transform.
    Collider* nextOnTransform_ = nullptr;
    // What the world last took from the collider: its transform's change count and its trigger flag (the
    // transform itself is kept, watched while the collider is registered).
    Transform* syncedTransform_ = nullptr;
    uint64_t syncedChanges_ = 0;
    bool syncedTrigger_ = false;
};

}  // namespace engine
