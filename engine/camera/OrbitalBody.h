#pragma once

#include "engine/core/Component.h"
#include "engine/data/JsonFields.h"

namespace engine {

// Turns its virtual camera's follow offset about the follow target's up axis. The horizontal axis value is
// the angle in degrees; its input value (-1..1, set by code every frame) turns it at up to maxSpeed degrees
// per second.
class OrbitalBody : public Component {
public:
    static void Reflect(TypeBuilder<OrbitalBody>& type);

    struct Axis {
        float value = 0.0f;
        float inputAxisValue = 0.0f;
        float maxSpeed = 300.0f;
        bool wrap = true;
        static constexpr auto Fields() {
            return std::make_tuple(Field("value", &Axis::value), Field("inputAxisValue", &Axis::inputAxisValue),
                                   Field("maxSpeed", &Axis::maxSpeed), Field("wrap", &Axis::wrap));
        }
    };

    Axis xAxis;

    // Advances the axis by its input (the rig calls it once a frame).
    void Advance(float deltaTime);
};

}  // namespace engine
