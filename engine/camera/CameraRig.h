#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class VirtualCamera;

// Drives the main camera from the virtual cameras: after every frame's LateUpdate each enabled virtual
// camera works out its pose, and the main camera takes the pose and lens of the live one, the enabled
// virtual camera of highest priority (the most recently enabled on a tie). When the live camera changes the
// view blends from the old one to the new one over a short time, in-out eased.
class CameraRig : public EngineSystem {
public:
    struct State {
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        float fieldOfView = 60.0f;
    };

    static CameraRig& Get();

    FrameSlot slot() const override { return FrameSlot::Camera; }
    void OnLateUpdate(const FrameDelta& delta) override;
    void OnShutdown() override;

    // Returns the camera's activation number.
    uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    VirtualCamera* liveCamera() const;
    bool isBlending() const;
    // The view the main camera was given last.
    const State& output() const { return output_; }
    // Seconds a change of live camera blends over.
    float blendTime = 0.5f;

    // Works out every pose and drives the main camera (the frame does it after LateUpdate).
    void Update(float deltaTime);

private:
    CameraRig() = default;
    static State StateOf(const VirtualCamera& camera);

    std::vector<VirtualCamera*> cameras_;
    Ref<VirtualCamera> live_;
    State blendFrom_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
    State output_;
    uint64_t activations_ = 0;
};

}  // namespace engine
