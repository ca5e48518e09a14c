/*
 * Copies a scene's fog and ambient light into the shared RenderSettings when the component wakes,
 * and resets them when it is destroyed. The latest to wake owns the settings. The fields are read
 * in Awake alone, so a later change to them does not reach the settings by itself.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/assets/FieldReader.h"
#include "engine/render/RenderSettings.h"

namespace engine {

ENGINE_COMPONENT(RenderEnvironment, 0);

void RenderEnvironment::Reflect(TypeBuilder<RenderEnvironment>& type) {
    DeclareFields(type, Field("fog", &RenderEnvironment::fog), Field("fogColor", &RenderEnvironment::fogColor),
                  Field("fogStartDistance", &RenderEnvironment::fogStartDistance),
                  Field("fogEndDistance", &RenderEnvironment::fogEndDistance),
                  Field("ambientLight", &RenderEnvironment::ambientLight));
}

namespace {
// The environment whose look the settings hold; a scene loaded before the last one goes keeps it.
const RenderEnvironment* current = nullptr;
}  // namespace

void RenderEnvironment::Awake() {
    current = this;
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetAmbientLight(ambientLight);
}

void RenderEnvironment::OnDestroy() {
    // If B woke before A is destroyed, current is B, and a reset from A would wipe B's fog.
    if (current != this) return;
    current = nullptr;
    RenderSettings::Reset();
}

}  // namespace engine
