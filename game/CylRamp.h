#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Transform;
}

// A ramp that grows out of the ground when it starts (its first child widens) and sinks back a few seconds
// later.
class CylRamp : public ZDBehaviour {
public:
    float _scaleMultiplier = 2000;
    float _timeToScale = 1.5f;
    float _timeWait = 3;
    float _timeToUnscale = 1;
    engine::Ref<engine::Transform> _itemtoScale;

    static void Reflect(engine::TypeBuilder<CylRamp>& type);

protected:
    void Awake() override;
    void Start() override;

private:
    void Unscale();
};
