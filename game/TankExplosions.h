#pragma once

#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class ParticleEmitter;
class Transform;
}  // namespace engine

// A tank's explosions: its animation calls Shoot, which leaves an explosion effect in the map.
// An effect that is nothing but particles ending their object once shown is kept when its particles are
// over and shown again for a later shot; one is made when the tank starts, so shooting creates nothing.
class TankExplosions : public ZDBehaviour {
public:
    const engine::ObjectTemplate* fxBoom = nullptr;
    engine::Ref<engine::Transform> boomPos;

    static void Reflect(engine::TypeBuilder<TankExplosions>& type);

protected:
    void Start() override;

private:
    void Shoot();
    // A copy of the effect at the pose, under the map.
    engine::GameObject* Make(engine::Vec3 position, engine::Quat rotation) const;
    // Keeps the copy's emitter for later shots; null when it has none.
    engine::ParticleEmitter* Keep(engine::GameObject* copy);
    // A kept copy whose particles are over, or null.
    engine::ParticleEmitter* Idle() const;

    std::vector<engine::Ref<engine::ParticleEmitter>> _kept;
};
