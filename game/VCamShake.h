#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class CameraNoise;
class VirtualCamera;
}  // namespace engine

// Shakes a virtual camera through its noise: full strength for the duration, then still.
class VCamShake : public ZDBehaviour {
public:
    void ShakeCamera(float duration, float strength);

    float shakeTimer() const { return _shakeTimer; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::VirtualCamera> _virtualCamera;
    engine::Ref<engine::CameraNoise> _noise;
    float _shakeTimer = 0;
};
