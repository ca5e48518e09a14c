/*
 * Start looks up the orbital body on the virtual camera's own object, and LateUpdate then feeds
 * orbitSpeed to its x axis as if it were player input. Without a camera or a body nothing happens.
 */
#include "game/OrbitalVCam.h"

#include "engine/assets/FieldReader.h"
#include "engine/camera/OrbitalBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

ENGINE_COMPONENT(OrbitalVCam, 0);

void OrbitalVCam::Reflect(engine::TypeBuilder<OrbitalVCam>& type) {
    engine::DeclareFields(type, engine::Field("orbitSpeed", &OrbitalVCam::orbitSpeed), engine::Field("vCam", &OrbitalVCam::vCam));
}

void OrbitalVCam::Start() {
    if (engine::VirtualCamera* camera = vCam.Get()) _orbitalVCam = camera->gameObject().GetComponent<engine::OrbitalBody>();
}

void OrbitalVCam::LateUpdate() {
    // Written again each frame, so a changed orbitSpeed takes effect in the next LateUpdate.
    if (engine::OrbitalBody* body = _orbitalVCam.Get()) body->xAxis.inputAxisValue = orbitSpeed;
}
