#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a collision notification tells its receiver about the other side. Valid during the call only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, or null
    int contactCount = 0;
    ContactPoint contacts[PhysicsEvent::kMaxContacts];  // normals point towards the receiver
    glm::vec3 relativeVelocity{0.0f};                   // the receiver's velocity relative to the other

    // The other side's object: its body's object when it has a body, else the collider's own.
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
