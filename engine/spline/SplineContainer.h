#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Maths.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/Spline.h"

namespace engine {

// A spline kept in a scene: control points in the object's local space, open or closed. The curve is
// built when the points are set and at creation; world-space queries go through the object's transform.
class SplineContainer : public Component {
public:
    std::vector<Vec3> points;
    bool closed = true;

    // Sets the points and rebuilds the curve.
    void SetPoints(std::vector<Vec3> localPoints, bool isClosed);
    const Spline& spline() const;
    // Length in local units.
    double length() const { return spline().length(); }

    // The fraction of the curve point nearest to a world position. Asked again for one of the last two
    // positions (a checkpoint's test asks for the kart's, between the autopilot's questions for the kart and
    // for a walking hazard) while the curve and the transform stand still, it answers from that time.
    double Project(Vec3 worldPosition) const;
    // World position and rotation at a fraction.
    Vec3 EvaluatePosition(double fraction) const;
    void Evaluate(double fraction, Vec3& worldPosition, Quat& worldRotation) const;

    static void Reflect(TypeBuilder<SplineContainer>& type);

protected:
    void Awake() override { Rebuild(); }

private:
    void Rebuild() const;
    // Built on first use as well, so a reader that wakes before the container still finds the curve.
    mutable Spline spline_;
    mutable bool built_ = false;
    struct LastProjection {
        bool valid = false;
        Vec3 position{0.0f};
        uint64_t transformChanges = 0;
        double fraction = 0.0;
    };
    mutable LastProjection last_[2];
    mutable int older_ = 0;  // the entry of last_ that the next new answer replaces
};

}  // namespace engine
