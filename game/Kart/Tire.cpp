#include "game/Kart/Tire.h"

#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Kart/KartController.h"

ENGINE_COMPONENT(Tire, 0);

void Tire::Reflect(engine::TypeBuilder<Tire>& type) {
    engine::DeclareFields(type, engine::Field("isSteer", &Tire::isSteer));
}

void Tire::Awake() {
    ZDBehaviour::Awake();
    _kartController = GetComponentInParent<KartController>();
}

void Tire::LateUpdate() {
    if (!_kartController) return;
    engine::Transform& t = transform();
    const float dt = engine::Time::deltaTime();
    if (isSteer) {
        // The steering angle is the heading of the axle (the wheel's x axis); spin about that axle does not
        // move it, so reading it this way keeps the spin at any angle, where a decomposition into Euler
        // angles would flip the heading by half a turn for half of every revolution.
        const engine::Quat local = t.localRotation();
        const engine::Vec3 axle = local * engine::math::kRight;
        const float heading = std::atan2(-axle.z, axle.x) * engine::math::kRad2Deg;
        const engine::Quat spinAndCamber = engine::math::AngleAxis(-heading, engine::math::kUp) * local;
        const engine::Quat target =
            engine::math::AngleAxis(_kartController->currentSteerDirection * 0.5f, engine::math::kUp) * spinAndCamber;
        t.SetLocalRotation(engine::math::Lerp(local, target, engine::math::Clamp01(dt * 20)));
    }
    t.Rotate(engine::math::kRight, dt * 90 * _kartController->currentSpeed);
}
