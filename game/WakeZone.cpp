/*
 * Activates the listed pieces once, when the shared player's own kart enters the trigger. Other
 * karts and objects without a kart leave the zone armed for a later entry, and pieces that are
 * empty or destroyed are skipped.
 */
#include "game/WakeZone.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"

ENGINE_COMPONENT(WakeZone, 0);

void WakeZone::Reflect(engine::TypeBuilder<WakeZone>& type) {
    engine::DeclareFields(type, engine::Field("pieces", &WakeZone::pieces));
}

void WakeZone::OnTriggerEnter(engine::Collider& other) {
    if (_woken) return;
    const Kart* kart = other.gameObject().GetComponentInParent<Kart>();
    const Player* shared = player();
    if (!kart || !shared || shared->playerKart.Get() != kart) return;
    _woken = true;
    for (const engine::Ref<engine::GameObject>& ref : pieces)
        if (engine::GameObject* piece = ref.Get()) piece->SetActive(true);
}
