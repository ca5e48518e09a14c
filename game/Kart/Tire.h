#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

class KartController;

// A wheel of a player's kart: spins with the speed, and a steering wheel shows half the turn rate.
class Tire : public ZDBehaviour {
public:
    bool isSteer = false;

    static void Reflect(engine::TypeBuilder<Tire>& type);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // None on computer karts, which turn their own wheels.
    KartController* _kartController = nullptr;
};
