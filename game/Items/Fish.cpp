/*
 * Carries a thrown pickup from arming to reward. Start looks up the body and the player's kart,
 * then schedules the colliders to switch on. A solid contact only stops the body, while a kart
 * entering the trigger runs Take, which rewards the kart found in Start and destroys the object.
 */
#include "game/Items/Fish.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Items/ThrownItem.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"

ENGINE_COMPONENT(Fish, 0);

void Fish::Reflect(engine::TypeBuilder<Fish>& type) {
    type.Method("CollisionActivated", &Fish::CollisionActivated);
    type.Method("Take", &Fish::Take);
    engine::DeclareFields(type, engine::Field("fxPuff", &Fish::fxPuff), engine::Field("boostTime", &Fish::boostTime),
                          engine::Field("boostModifier", &Fish::boostModifier),
                          engine::Field("scaleBonus", &Fish::scaleBonus), engine::Field("speedBonus", &Fish::speedBonus));
}

void Fish::Start() {
    _rb = GetComponent<engine::Rigidbody>();
    if (Player* p = player()) _kart = p->playerKart;
    Invoke("CollisionActivated", ThrownItem::kArmingDelay);
}

void Fish::CollisionActivated() { ThrownItem::Enable(*this); }

// Clears the motion without freezing the body, so a later push can still move it; the next contact
// clears it again.
void Fish::OnCollisionEnter(const engine::Collision& /*collision*/) {
    if (!_rb) return;
    _rb->SetVelocity(engine::Vec3(0.0f));
    _rb->SetAngularVelocity(engine::Vec3(0.0f));
}

void Fish::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<Kart>()) Take();
}

void Fish::Take() {
    if (_taken) return;
    _taken = true;
    if (Kart* kart = _kart.Get()) {
        engine::Transform& t = kart->transform();
        // The bonus is added, not multiplied: two pickups at 0.15 take a scale of 1 to 1.3.
        t.SetLocalScale(t.localScale() + engine::Vec3(scaleBonus));
        if (CarControl* driving = kart->kartController.Get()) {
            driving->bonusSpeed += speedBonus;
            driving->Boost(boostTime, boostModifier);
        }
    }
    // Outside the kart check, so the item is used up even when there is no kart to reward.
    ThrownItem::Puff(*this, fxPuff);
    engine::Destroy(gameObject());
}
