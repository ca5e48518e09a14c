#pragma once

#include "engine/core/Component.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// One candidate view for the camera rig. It follows a target (kept at an offset behind it, turned with the
// target's heading; an OrbitalBody on the same object turns the offset about the target instead) and aims
// at a look-at target; without targets it keeps its own pose. A CameraNoise on the same object shakes it.
// The rig shows the enabled virtual camera of highest priority.
class VirtualCamera : public Component {
public:
    static void Reflect(TypeBuilder<VirtualCamera>& type);

    Ref<Transform> follow;
    Ref<Transform> lookAt;
    int priority = 10;
    float fieldOfView = 60.0f;  // the lens, vertical degrees
    Vec3 followOffset{0.0f, 2.0f, -6.0f};
    Vec3 lookAtOffset{0.0f, 0.0f, 0.0f};  // turned with the look-at target's heading
    // Seconds to close most of the gap to the follow position (0: rigid); the height on its own time when
    // `heightDamping` is set, so the view rises after a jumping kart instead of riding up with it.
    float followDamping = 0.0f;
    float heightDamping = 0.0f;

    // The pose this camera asks for this frame (after the rig's update).
    Vec3 statePosition() const { return position_; }
    Quat stateRotation() const { return rotation_; }
    uint64_t activationOrder() const { return activation_; }

    void OnEnable() override;
    void OnDisable() override;

    // Works out this frame's pose (the rig calls it after every LateUpdate) and moves the object there.
    void UpdateState(float deltaTime);

private:
    // The target's heading about up, plus the orbit's angle (advanced by dt).
    float Heading(const Transform& target, float dt);

    Vec3 position_{0.0f};
    Quat rotation_{1, 0, 0, 0};
    Vec3 velocity_{0.0f};
    float heightVelocity_ = 0.0f;
    bool hasState_ = false;
    uint64_t activation_ = 0;
};

}  // namespace engine
