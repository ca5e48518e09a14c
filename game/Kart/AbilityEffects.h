#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/data/JsonFields.h"
#include "game/ZDBehaviour.h"

namespace engine {
class ParticleEmitter;
template <class T>
class TypeBuilder;
}  // namespace engine

// What a kart shows when its driver uses an ability: for each power (the driver's animation number of
// the ability: jump, throw, fly, glider, water) an effect on the kart, played for a while.
class AbilityEffects : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<AbilityEffects>& type);

    struct Effect {
        int power = -1;
        engine::Ref<engine::ParticleEmitter> emitter;
        float duration = 1;  // seconds of game time; a burst ends by itself sooner
        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("power", &Effect::power), engine::Field("emitter", &Effect::emitter),
                                   engine::Field("duration", &Effect::duration));
        }
    };
    std::vector<Effect> effects;

    // Plays the effects of that power (none for a power without one).
    void Play(int power);
};
