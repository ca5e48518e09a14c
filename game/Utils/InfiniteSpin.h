#pragma once

#include "engine/core/Maths.h"
#include "game/ZDBehaviour.h"

// Turns its object endlessly while enabled, in game time.
class InfiniteSpin : public ZDBehaviour {
public:
    // Spin speed; 0 or less means no spin.
    float degreesPerSecond = 0;
    // One turn rotates by spinDirection x 360 degrees about the object's local axes.
    engine::Vec3 spinDirection{0, 0, 0};

    static void Reflect(engine::TypeBuilder<InfiniteSpin>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
