/*
 * Computes a camera shake as a pure function of time: Sample scales the time, reads six channels
 * from Wave and multiplies them by the amplitudes. It keeps no state, so the same time and
 * settings give the same offsets.
 */
#include "engine/camera/CameraNoise.h"

#include "engine/assets/FieldReader.h"

#include <cmath>

namespace engine {

ENGINE_COMPONENT(CameraNoise, 0);

void CameraNoise::Reflect(TypeBuilder<CameraNoise>& type) {
    DeclareFields(type,
                  Field("amplitudeGain", &CameraNoise::amplitudeGain),
                  Field("frequencyGain", &CameraNoise::frequencyGain),
                  Field("positionAmplitude", &CameraNoise::positionAmplitude),
                  Field("rotationAmplitude", &CameraNoise::rotationAmplitude),
                  Field("frequency", &CameraNoise::frequency));
}

namespace {

// Three waves of unrelated frequencies and phases: smooth, never repeating visibly, within [-1, 1].
float Wave(float t, float seed) {
    // The weights 0.5, 0.3 and 0.2 add up to 1, which bounds the result.
    return (std::sin(t * 1.0f + seed) * 0.5f + std::sin(t * 2.31f + seed * 1.7f) * 0.3f +
            std::sin(t * 4.17f + seed * 2.9f) * 0.2f);
}

}  // namespace

void CameraNoise::Sample(float time, Vec3& position, Vec3& eulerDegrees) const {
    // With frequency 8 and gain 1, t grows by about 12.57 a second: the slowest wave makes 2
    // cycles a second, the fastest 8.34.
    const float t = time * frequency * frequencyGain * 6.2831853f / 4.0f;
    const float p = positionAmplitude * amplitudeGain;
    const float r = rotationAmplitude * amplitudeGain;
    // Each channel has its own seed, so the axes do not move in step.
    position = {Wave(t, 0.3f) * p, Wave(t, 1.9f) * p, Wave(t, 4.1f) * p};
    eulerDegrees = {Wave(t, 2.7f) * r, Wave(t, 5.3f) * r, Wave(t, 3.6f) * r};
}

}  // namespace engine
