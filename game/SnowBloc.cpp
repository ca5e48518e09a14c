/*
 * Start looks up the rigid body and the player's kart, then schedules CollisionActivated by name
 * after ARM_DELAY. That call enables the block's own collider and the one on its first child. When
 * a collision is reported, OnCollisionEnter uses the cached body to stop the block and make it
 * kinematic.
 */
#include "game/SnowBloc.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"

ENGINE_COMPONENT(SnowBloc, 0);

void SnowBloc::Reflect(engine::TypeBuilder<SnowBloc>& type) {
    // Start passes this name to Invoke as text, so the two spellings must stay the same.
    type.Method("CollisionActivated", &SnowBloc::CollisionActivated);
    engine::DeclareFields(type, engine::Field("boostTime", &SnowBloc::boostTime),
                          engine::Field("boostModifier", &SnowBloc::boostModifier),
                          engine::Field("scaleBonus", &SnowBloc::scaleBonus),
                          engine::Field("speedBonus", &SnowBloc::speedBonus), engine::Field("_rb", &SnowBloc::_rb),
                          engine::Field("_kart", &SnowBloc::_kart),
                          engine::Field("otherCollider", &SnowBloc::otherCollider));
}

void SnowBloc::Start() {
    _rb = GetComponent<engine::Rigidbody>();
    const Player* shared = player();
    _kart = shared ? shared->playerKart.Get() : nullptr;
    Invoke("CollisionActivated", ARM_DELAY);
}

void SnowBloc::CollisionActivated() {
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(true);
    // GetChild(0) needs a child to exist; a block without one arms only its own collider.
    if (transform().childCount() == 0) return;
    if (auto* child = transform().GetChild(0)->gameObject().GetComponent<engine::Collider>()) child->SetEnabled(true);
}

void SnowBloc::OnCollisionEnter(const engine::Collision&) {
    engine::Rigidbody* body = _rb.Get();
    if (!body) return;
    // Both velocities are zeroed before the switch, so the body carries no leftover motion into
    // its kinematic state.
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
    body->SetKinematic(true);
}
