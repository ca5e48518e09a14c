#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The collider is read only when there is no body, so it must be non-null then; transform() relies
// on the same rule.
GameObject& Collision::gameObject() const { return rigidbody ? rigidbody->gameObject() : collider->gameObject(); }

Transform& Collision::transform() const { return gameObject().transform(); }

}  // namespace engine
