#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

class Kart;
class KartAbility;

// One ability slot of a kart: it holds an ability and paces its uses through ready, an optional active
// phase and a cooldown, in game time.
class KartAbilityController : public ZDBehaviour {
public:
    enum class AbilityState { Cooldown = 0, Active = 1, Ready = 2 };

    AbilityState abilityState = AbilityState::Ready;
    KartAbility* kartAbility = nullptr;
    // Seconds of cooldown left; runs down to just below -0.015.
    float coolDownTimer = 0;

    // Uses the ability when the slot is ready.
    void UseAbility();

    static void Reflect(engine::TypeBuilder<KartAbilityController>& type);

protected:
    void Start() override;
    void Update() override;

private:
    Kart* _myKart = nullptr;
    float _activeTimer = 0;
};
