/*
 * Raises the noise amplitude of a virtual camera among its children, then counts the time down
 * each frame and returns the amplitude to 0 when it runs out. A new shake replaces the strength
 * and remaining time of a running one.
 */
#include "game/VCamShake.h"

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

ENGINE_COMPONENT(VCamShake, 0);

void VCamShake::Awake() {
    ZDBehaviour::Awake();
    _virtualCamera = GetComponentInChildren<engine::VirtualCamera>();
    if (engine::VirtualCamera* camera = _virtualCamera.Get()) _noise = camera->gameObject().GetComponent<engine::CameraNoise>();
}

void VCamShake::ShakeCamera(float duration, float strength) {
    if (engine::CameraNoise* noise = _noise.Get()) noise->amplitudeGain = strength;
    _shakeTimer = duration;
}

void VCamShake::Update() {
    if (_shakeTimer <= 0) return;
    _shakeTimer -= engine::Time::deltaTime();
    if (_shakeTimer <= 0)
        if (engine::CameraNoise* noise = _noise.Get()) noise->amplitudeGain = 0;
}
