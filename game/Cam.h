#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Camera;
class Transform;
class VirtualCamera;
}  // namespace engine
class VCamShake;

// The camera rig of a map scene: the player's virtual camera follows the player's kart and widens while it
// boosts; the ending camera takes over at the finish; short shakes go through the shake component.
class Cam : public ZDBehaviour {
public:
    engine::Ref<engine::Camera> zdCamera;
    engine::Ref<engine::VirtualCamera> playerVCamera;
    engine::Ref<engine::VirtualCamera> endingVCamera;

    static constexpr float FOV_NORMAL = 90;
    static constexpr float FOV_BOOST = 110;
    static constexpr int ENDING_PRIORITY = 100;

    // Both virtual cameras follow and look at `tPlayer`.
    void FocusTransform(engine::Transform& tPlayer);
    void StopFollow();
    void CamShake(float duration, float strength);
    void CamShakeLight() { CamShake(0.1f, 0.75f); }
    void CamShakeHeavy() { CamShake(0.2f, 2); }
    void CamShakeGiant() { CamShake(0.2f, 5); }

    static void Reflect(engine::TypeBuilder<Cam>& type);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<VCamShake> _vCamShake;
};
