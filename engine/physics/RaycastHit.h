#pragma once

#include "engine/core/Maths.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The first thing a ray met.
struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or null
    Transform* transform() const;   // the collider's (null without a hit)
};

}  // namespace engine
