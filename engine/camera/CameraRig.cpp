/*
 * Chooses one virtual camera each frame and copies its view to the main camera. Virtual cameras
 * enter and leave the list through Add and Remove as they are enabled and disabled. Update first
 * lets them work out their poses, then picks the live one, blends if it has changed, and stores
 * the result in output_, which is also where the next blend starts.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Easing.h"

namespace engine {

CameraRig& CameraRig::Get() {
    static CameraRig rig;
    return rig;
}

void CameraRig::OnLateUpdate(const FrameDelta& delta) { Update(delta.game); }

void CameraRig::OnShutdown() {
    cameras_.clear();
    live_.Reset();
    blending_ = false;
    blendTime = 0.5f;
}

// A camera already listed keeps its one entry but still gets a new, higher number, so it wins ties
// of priority from then on.
uint64_t CameraRig::Add(VirtualCamera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
    return ++activations_;
}

void CameraRig::Remove(VirtualCamera& camera) { std::erase(cameras_, &camera); }

VirtualCamera* CameraRig::liveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        // With priorities 10, 10 and 5 and activation numbers 3, 7 and 9, the camera numbered 7
        // wins.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
            best = c;
    }
    return best;
}

bool CameraRig::isBlending() const { return blending_; }

CameraRig::State CameraRig::StateOf(const VirtualCamera& camera) {
    return {camera.statePosition(), camera.stateRotation(), camera.fieldOfView};
}

void CameraRig::Update(float dt) {
    // Cameras that are not live are updated too, so their damping and orbit are current when one
    // takes over.
    for (size_t i = 0; i < cameras_.size(); ++i)
        if (cameras_[i]->isActiveAndEnabled()) cameras_[i]->UpdateState(dt);
    VirtualCamera* live = liveCamera();
    // The main camera is left as it stands, and since live_ is now empty the next live camera cuts
    // in without a blend.
    if (!live) {
        live_.Reset();
        blending_ = false;
        return;
    }
    if (live_.Get() != live) {
        // Blend from wherever the view is now (the middle of another blend included); the first camera cuts.
        blending_ = live_.Get() != nullptr && blendTime > 0;
        blendFrom_ = output_;
        blendElapsed_ = 0;
        live_ = live;
    } else if (blending_) {
        blendElapsed_ += dt;
    }
    State target = StateOf(*live);
    if (blending_) {
        // On the frame of the switch the elapsed time is 0, so the view has not moved yet; with a
        // blendTime of 0.5, it is halfway after 0.25 seconds.
        const float k = Easing::Evaluate(Ease::InOutQuad, blendElapsed_ / blendTime);
        if (blendElapsed_ >= blendTime) blending_ = false;
        target.position = blendFrom_.position + (target.position - blendFrom_.position) * k;
        target.rotation = math::Slerp(blendFrom_.rotation, target.rotation, k);
        target.fieldOfView = blendFrom_.fieldOfView + (target.fieldOfView - blendFrom_.fieldOfView) * k;
    }
    output_ = target;
    if (Camera* camera = Camera::main()) {
        camera->transform().SetPositionAndRotation(output_.position, output_.rotation);
        camera->fieldOfView = output_.fieldOfView;
    }
}

}  // namespace engine
