#include "game/TankExplosions.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Game.h"
#include "game/Map/Map.h"

ENGINE_COMPONENT(TankExplosions, 0);

namespace {

// A template of one object holding only a particle emitter that ends its object once its particles are
// over: a kept copy shown again looks and behaves as a new one (it has no other hooks to run).
bool Reusable(const engine::ObjectTemplate& effect) {
    const auto& roots = effect.file().roots();
    if (roots.size() != 1 || !roots.front().children.empty() || roots.front().instanceOf) return false;
    const auto& components = roots.front().components;
    if (components.size() != 1 || components.front().type != &engine::TypeRegistry::Of<engine::ParticleEmitter>()) return false;
    bool destroyWhenDone = false;
    return engine::ObjectTemplate::Read(components.front(), "destroyWhenDone", destroyWhenDone) && destroyWhenDone;
}

}  // namespace

void TankExplosions::Reflect(engine::TypeBuilder<TankExplosions>& type) {
    type.Method("Shoot", &TankExplosions::Shoot);
    engine::DeclareFields(type, engine::Field("fxBoom", &TankExplosions::fxBoom),
                          engine::Field("boomPos", &TankExplosions::boomPos));
}

void TankExplosions::Start() {
    const engine::Transform* at = boomPos.Get();
    const Game* shared = game();
    if (!fxBoom || !at || !shared || !shared->map() || !Reusable(*fxBoom)) return;
    // Room for a second copy, for a shot that comes while the last one still shows.
    _kept.reserve(2);
    if (engine::ParticleEmitter* ready = Keep(Make(at->position(), at->rotation()))) {
        // Nothing to show before the first shot.
        ready->playOnAwake = false;
        ready->Stop(true);
    }
}

void TankExplosions::Shoot() {
    const engine::Transform* at = boomPos.Get();
    if (!fxBoom || !at) return;
    if (engine::ParticleEmitter* idle = Idle()) {
        idle->transform().SetPositionAndRotation(at->position(), at->rotation());
        idle->Replay();
        return;
    }
    engine::GameObject* copy = Make(at->position(), at->rotation());
    if (!_kept.empty()) Keep(copy);
}

engine::GameObject* TankExplosions::Make(engine::Vec3 position, engine::Quat rotation) const {
    // Under the map's object, so the effect goes with the map scene.
    const Game* shared = game();
    Map* map = shared ? shared->map() : nullptr;
    return fxBoom->Instantiate(position, rotation, map ? &map->transform() : nullptr);
}

engine::ParticleEmitter* TankExplosions::Keep(engine::GameObject* copy) {
    engine::ParticleEmitter* emitter = copy ? copy->GetComponent<engine::ParticleEmitter>() : nullptr;
    if (!emitter) return nullptr;
    emitter->destroyWhenDone = false;
    _kept.emplace_back(emitter);
    return emitter;
}

engine::ParticleEmitter* TankExplosions::Idle() const {
    for (const auto& kept : _kept)
        if (engine::ParticleEmitter* emitter = kept.Get(); emitter && !emitter->isAlive()) return emitter;
    return nullptr;
}
