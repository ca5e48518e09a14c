#pragma once

#include "engine/core/Component.h"
#include "engine/core/Maths.h"

namespace engine {

// Smooth random shake of its virtual camera, several channels of layered waves per axis. The amplitude
// gain scales it (0: still; shakes set it for a moment), the frequency gain speeds it up.
class CameraNoise : public Component {
public:
    static void Reflect(TypeBuilder<CameraNoise>& type);

    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;
    float positionAmplitude = 0.05f;  // metres at gain 1
    float rotationAmplitude = 0.6f;   // degrees at gain 1
    float frequency = 8.0f;           // waves per second at gain 1

    // The offsets at a time, in the camera's own axes.
    void Sample(float time, Vec3& position, Vec3& eulerDegrees) const;
};

}  // namespace engine
