/*
 * Moves the player's kart to the point where a thrown item makes contact. Start finds the kart and
 * schedules two calls, the arming of the colliders and the removal of the item. A contact runs
 * Teleportation, which works once and ends in the same Destroy as the timeout.
 */
#include "game/Items/MagicTp.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Items/ThrownItem.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(MagicTp, 0);

void MagicTp::Reflect(engine::TypeBuilder<MagicTp>& type) {
    type.Method("CollisionActivated", &MagicTp::CollisionActivated);
    type.Method("Teleportation", &MagicTp::Teleportation);
    type.Method("Destroy", &MagicTp::Destroy);
    engine::DeclareFields(type, engine::Field("fxPuff", &MagicTp::fxPuff));
}

void MagicTp::Start() {
    if (Player* p = player()) _kart = p->playerKart;
    Invoke("CollisionActivated", ThrownItem::kArmingDelay);
    // Counted from the start and not from the arming, so the colliders are on for at most 3.8 of
    // the 4 seconds.
    Invoke("Destroy", kLifeTime);
}

void MagicTp::CollisionActivated() { ThrownItem::Enable(*this); }

void MagicTp::OnCollisionEnter(const engine::Collision& /*collision*/) { Teleportation(); }

void MagicTp::Teleportation() {
    if (_used) return;
    _used = true;
    if (SoundManager* sound = zdManager() ? zdManager()->soundManager() : nullptr)
        sound->PlayEffect("Teleport", 1, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
    // Only the position: the kart keeps its heading and its velocity.
    if (Kart* kart = _kart.Get()) kart->transform().SetPosition(transform().position());
    // The puff reads the item's transform, so it comes before Destroy.
    ThrownItem::Puff(*this, fxPuff);
    Destroy();
}

void MagicTp::Destroy() { engine::Destroy(gameObject()); }
