/*
 * Works out the pose of one virtual camera and registers it with the rig while it is enabled.
 * UpdateState goes in a fixed order: position from the follow target, rotation from the look-at
 * target as seen from that position, the object moved there, and the shake last. The rig reads the
 * result through statePosition and stateRotation.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/assets/FieldReader.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/OrbitalBody.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(VirtualCamera, 0);

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& type) {
    DeclareFields(type,
                  Field("follow", &VirtualCamera::follow),
                  Field("lookAt", &VirtualCamera::lookAt),
                  Field("priority", &VirtualCamera::priority),
                  Field("fieldOfView", &VirtualCamera::fieldOfView),
                  Field("followOffset", &VirtualCamera::followOffset),
                  Field("lookAtOffset", &VirtualCamera::lookAtOffset),
                  Field("followDamping", &VirtualCamera::followDamping),
                  Field("heightDamping", &VirtualCamera::heightDamping));
}

void VirtualCamera::OnEnable() {
    activation_ = CameraRig::Get().Add(*this);
    // Makes the first update after enabling jump to the desired position instead of gliding there
    // from an old one.
    hasState_ = false;
}

void VirtualCamera::OnDisable() { CameraRig::Get().Remove(*this); }

float VirtualCamera::Heading(const Transform& target, float dt) {
    const Vec3 f = math::ProjectOnPlane(target.forward(), math::kUp);
    // A target facing straight up or down has no horizontal direction to measure, so its heading
    // counts as 0.
    float heading = glm::length(f) > 1e-4f ? math::SignedAngle(math::kForward, f, math::kUp) : 0.0f;
    if (OrbitalBody* orbit = gameObject().GetComponent<OrbitalBody>(); orbit && orbit->enabled()) {
        // The orbit turns only while there is a follow target, and a second call to Heading in the
        // same frame would turn it twice.
        orbit->Advance(dt);
        heading += orbit->xAxis.value;
    }
    return heading;
}

void VirtualCamera::UpdateState(float dt) {
    Transform& self = transform();
    Vec3 position = self.position();
    Quat rotation = self.rotation();

    if (const Transform* target = follow.Get()) {
        // The offset turns with the target's heading (not its pitch or roll), plus the orbit's angle.
        const Vec3 desired = target->position() + math::AngleAxis(Heading(*target, dt), math::kUp) * followOffset;
        position = desired;
        if (hasState_ && dt > 0) {
            if (followDamping > 0) position = math::SmoothDamp(position_, desired, velocity_, followDamping, dt);
            // Replaces the height damped on the line before, using a velocity of its own. With
            // followDamping at 0, only the height lags.
            if (heightDamping > 0)
                position.y = math::SmoothDamp(position_.y, desired.y, heightVelocity_, heightDamping, dt);
        }
    }
    if (const Transform* target = lookAt.Get()) {
        // Like the follow offset, the look-at offset turns with the target's heading: "ahead of the kart".
        const Vec3 f = math::ProjectOnPlane(target->forward(), math::kUp);
        // Worked out here and not through Heading, which would advance the orbit again and add its
        // angle.
        const float heading = glm::length(f) > 1e-4f ? math::SignedAngle(math::kForward, f, math::kUp) : 0.0f;
        // Measured from the damped position, so the camera keeps aiming at the target even while
        // it lags behind.
        const Vec3 to = target->position() + math::AngleAxis(heading, math::kUp) * lookAtOffset - position;
        // An aim point that falls on the camera gives no direction, so the object's rotation is
        // kept.
        if (glm::length(to) > 1e-4f) rotation = math::LookRotation(to, math::kUp);
    }
    position_ = position;
    rotation_ = rotation;
    hasState_ = true;
    // The object stands where the camera looks from, so code reading it sees the view.
    self.SetPositionAndRotation(position, rotation);

    // The shake goes into the reported pose after the object has been placed. Without a follow
    // target the next update starts from the object's position, where shakes would otherwise add
    // up.
    if (const CameraNoise* noise = gameObject().GetComponent<CameraNoise>();
        noise && noise->enabled() && noise->amplitudeGain != 0) {
        Vec3 shakePosition, shakeEuler;
        noise->Sample(Time::time(), shakePosition, shakeEuler);
        position_ += rotation_ * shakePosition;
        rotation_ = rotation_ * math::Euler(shakeEuler);
    }
}

}  // namespace engine
