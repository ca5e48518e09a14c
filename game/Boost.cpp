#include "game/Boost.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Kart/CarControl.h"
#include "velkit/VibrationManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(Boost, 0);

void Boost::Reflect(engine::TypeBuilder<Boost>& type) {
    engine::DeclareFields(type, engine::Field("boostTime", &Boost::boostTime));
}

void Boost::OnTriggerStay(engine::Collider& other) {
    // A kart's colliders may sit below its driving component's object.
    CarControl* controller = other.gameObject().GetComponentInParent<CarControl>();
    if (!controller) return;
    // Boost 0 keeps the kart's current boost strength.
    controller->Boost(boostTime, 0);
    if (controller->isEnemy) return;
    ZDManager* hub = ZDManager::instance();
    if (VibrationManager* vibration = hub ? hub->vibrationManager() : nullptr) vibration->LightImpact(0.03f, "");
}
