/*
 * Enabling registers the collider with the physics system and disabling unregisters it; in
 * between, shape or trigger changes are pushed on while handle_ is set.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return owner_; }

void Collider::OnEnable() { PhysicsSystem::Get().Register(*this); }

void Collider::OnDisable() { PhysicsSystem::Get().Unregister(*this); }

void Collider::ShapeChanged() {
    if (handle_) PhysicsSystem::Get().Refresh(*this);
}

}  // namespace engine
