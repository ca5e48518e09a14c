#include "game/TankExplosions.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Game.h"
#include "game/Map/Map.h"

ENGINE_COMPONENT(TankExplosions, 0);

void TankExplosions::Reflect(engine::TypeBuilder<TankExplosions>& type) {
    type.Method("Shoot", &TankExplosions::Shoot);
    engine::DeclareFields(type, engine::Field("fxBoom", &TankExplosions::fxBoom),
                          engine::Field("boomPos", &TankExplosions::boomPos));
}

void TankExplosions::Shoot() {
    const engine::Transform* at = boomPos.Get();
    if (!fxBoom || !at) return;
    // Under the map's object, so the effect goes with the map scene.
    const Game* shared = game();
    Map* map = shared ? shared->map() : nullptr;
    fxBoom->Instantiate(at->position(), at->rotation(), map ? &map->transform() : nullptr);
}
