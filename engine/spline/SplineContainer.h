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

    // Seen from above in world space: an upper bound, in radians, of how far the curve's direction turns from
    // the point at fraction `from` on to the point at fraction `to` (on over the seam of a closed curve when `to`
    // lies below `from`); infinity where it cannot be bounded (past an open curve's end, or where the curve may
    // stand straight up).
    double TurnBound(double from, double to) const;
    // How far, in radians, the heading seen from above (atan2 in float of x and z) of the chord from
    // EvaluatePosition(f) to EvaluatePosition(f + 1 / length()) may lie off that of the exact curve's chord, through
    // rounding, where TurnBound over the chord is at most an eighth of a turn; infinity when it cannot be bounded.
    double ChordHeadingError() const;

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
    // The bounds of TurnBound and ChordHeadingError, made on first use for the transform's pose then (in room
    // kept when the curve is built, so a race allocates nothing for them): per stretch of the curve, the bounded
    // turns before it summed and the unbounded stretches before it counted.
    void BuildTurns() const;
    struct Turns {
        bool built = false;
        uint64_t transformChanges = 0;
        Spline::TurnTable table;
        std::vector<double> before;
        std::vector<int> unboundedBefore;
        double slack = 0.0;
        double headingError = 0.0;
    };
    mutable Turns turns_;
};

}  // namespace engine
