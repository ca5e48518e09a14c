#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

// Conversions between the engine's glm values and Bullet's, for the physics sources only.
namespace engine::bullet {

inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose ToPose(const btTransform& t) { return Pose{ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }

// What a Bullet object stands for, kept in its user index.
enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

}  // namespace engine::bullet
