#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Animator;
}
class CarControl;

// The driver: turns the kart's steering and boost into the driver's animation, and plays the sounds of
// the driver's animation events.
class Character : public ZDBehaviour {
public:
    // Fires the driver animator's trigger "Power" + powerID.
    void AnimationPower(int powerID);

    void SoundWings();
    void SoundLaunch();
    void SoundHarvest();
    void SoundCreatePlatform();
    void SoundImpactRock();

    static void Reflect(engine::TypeBuilder<Character>& type);

protected:
    void Start() override;
    void Update() override;

private:
    void PlaySound(const char* name);

    engine::Animator* _animator = nullptr;
    CarControl* _kartController = nullptr;
    // The animator's parameters, found on first use.
    int _orientation = -1;
    int _boost = -1;
};
