/*
 * Adds input over time to an orbit angle, which VirtualCamera::Heading reads right after calling
 * Advance.
 */
#include "engine/camera/OrbitalBody.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Maths.h"

namespace engine {

ENGINE_COMPONENT(OrbitalBody, 0);

void OrbitalBody::Reflect(TypeBuilder<OrbitalBody>& type) {
    DeclareFields(type, Field("xAxis", &OrbitalBody::xAxis));
}

void OrbitalBody::Advance(float deltaTime) {
    xAxis.value += math::Clamp(xAxis.inputAxisValue, -1.0f, 1.0f) * xAxis.maxSpeed * deltaTime;
    // Keeps the angle from -180 up to but not including 180: 190 becomes Repeat(370, 360) - 180 =
    // -170.
    if (xAxis.wrap) xAxis.value = math::Repeat(xAxis.value + 180.0f, 360.0f) - 180.0f;
}

}  // namespace engine
