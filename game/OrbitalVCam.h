#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class OrbitalBody;
class VirtualCamera;
}  // namespace engine

// Turns an orbital virtual camera around its target at a constant input rate.
class OrbitalVCam : public ZDBehaviour {
public:
    float orbitSpeed = 0;
    engine::Ref<engine::VirtualCamera> vCam;

    static void Reflect(engine::TypeBuilder<OrbitalVCam>& type);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::OrbitalBody> _orbitalVCam;
};
