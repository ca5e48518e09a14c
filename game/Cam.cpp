/*
 * Drives the virtual cameras of a map scene from the race's end and the state of the player's
 * kart. Awake looks up the shake component that CamShake passes its calls to, and Start hooks the
 * end of the track to raise the ending camera's priority. FocusTransform aims both cameras at one
 * target, while LateUpdate eases the player camera's field of view each frame.
 */
#include "game/Cam.h"

#include "engine/assets/FieldReader.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Maths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Player/Player.h"
#include "game/VCamShake.h"

ENGINE_COMPONENT(Cam, 0);

void Cam::Reflect(engine::TypeBuilder<Cam>& type) {
    engine::DeclareFields(type, engine::Field("zdCamera", &Cam::zdCamera), engine::Field("playerVCamera", &Cam::playerVCamera),
                          engine::Field("endingVCamera", &Cam::endingVCamera));
    type.Method("StopFollow", &Cam::StopFollow);
    type.Method("CamShakeLight", &Cam::CamShakeLight);
    type.Method("CamShakeHeavy", &Cam::CamShakeHeavy);
    type.Method("CamShakeGiant", &Cam::CamShakeGiant);
}

void Cam::Awake() {
    ZDBehaviour::Awake();
    _vCamShake = GetComponentInChildren<VCamShake>();
}

void Cam::Start() {
    Game* shared = game();
    Map* map = shared ? shared->map() : nullptr;
    if (!map) return;
    // The listener holds a Ref and checks it on each call instead of capturing a bare this, since
    // the map's event may fire when this object is gone.
    engine::Ref<Cam> self(this);
    map->onTrackEnded.AddListener([self](float) {
        if (Cam* cam = self.Get())
            if (engine::VirtualCamera* ending = cam->endingVCamera.Get()) ending->priority = ENDING_PRIORITY;
    });
}

void Cam::FocusTransform(engine::Transform& tPlayer) {
    for (engine::VirtualCamera* camera : {playerVCamera.Get(), endingVCamera.Get()}) {
        if (!camera) continue;
        camera->follow = &tPlayer;
        camera->lookAt = &tPlayer;
    }
}

void Cam::StopFollow() {
    // Only follow is cleared; lookAt keeps its target.
    if (engine::VirtualCamera* camera = playerVCamera.Get()) camera->follow = nullptr;
}

void Cam::CamShake(float duration, float strength) {
    if (VCamShake* shake = _vCamShake.Get()) shake->ShakeCamera(duration, strength);
}

void Cam::LateUpdate() {
    const Player* shared = player();
    const Kart* kart = shared ? shared->playerKart.Get() : nullptr;
    engine::VirtualCamera* camera = playerVCamera.Get();
    if (!kart || !camera) return;
    const CarControl* controller = kart->kartController.Get();
    const float target = controller && controller->boostTime() > 0 ? FOV_BOOST : FOV_NORMAL;
    // The clamp stops a long frame from overshooting. At 0.02 s the share is 0.05, so going from
    // 90 to 110 the first step adds 1 degree; from 0.4 s on, the target is reached at once.
    const float a = engine::math::Clamp01(engine::Time::deltaTime() * 2.5f);
    camera->fieldOfView += (target - camera->fieldOfView) * a;
}
