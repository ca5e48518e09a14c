#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

// A boost pad: a trigger volume that renews the boost of every kart standing on it, each physics step.
class Boost : public ZDBehaviour {
public:
    float boostTime = 1;

    static void Reflect(engine::TypeBuilder<Boost>& type);

protected:
    void OnTriggerStay(engine::Collider& other) override;
};
