/*
 * Plays the particle effects listed for a power and stops each after its own duration.
 */
#include "game/Kart/AbilityEffects.h"

#include "engine/assets/FieldReader.h"
#include "engine/render/ParticleEmitter.h"

ENGINE_COMPONENT(AbilityEffects, 0);

void AbilityEffects::Reflect(engine::TypeBuilder<AbilityEffects>& type) {
    type.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(type, engine::Field("effects", &AbilityEffects::effects));
}

void AbilityEffects::Play(int power) {
    for (const Effect& effect : effects) {
        engine::ParticleEmitter* emitter = effect.emitter.Get();
        if (effect.power != power || !emitter) continue;
        emitter->Play();
        // The callback holds a Ref, not the raw pointer, because the emitter may be destroyed
        // before the time is up.
        const engine::Ref<engine::ParticleEmitter> ref(emitter);
        InvokeCallback(effect.duration, [ref] {
            if (engine::ParticleEmitter* e = ref.Get()) e->Stop();
        });
    }
}
