#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class ObjectTemplate;
class Transform;
}  // namespace engine

// A tank's explosions: its animation calls Shoot, which leaves an explosion effect in the map.
class TankExplosions : public ZDBehaviour {
public:
    const engine::ObjectTemplate* fxBoom = nullptr;
    engine::Ref<engine::Transform> boomPos;

    static void Reflect(engine::TypeBuilder<TankExplosions>& type);

private:
    void Shoot();
};
