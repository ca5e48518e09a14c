#include "engine/spline/SplineContainer.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(SplineContainer, 0);

void SplineContainer::Reflect(TypeBuilder<SplineContainer>& type) {
    DeclareFields(type, Field("points", &SplineContainer::points), Field("closed", &SplineContainer::closed));
}

void SplineContainer::SetPoints(std::vector<Vec3> localPoints, bool isClosed) {
    points = std::move(localPoints);
    closed = isClosed;
    Rebuild();
}

const Spline& SplineContainer::spline() const {
    if (!built_) Rebuild();
    return spline_;
}

void SplineContainer::Rebuild() const {
    std::vector<SplinePoint> curve;
    curve.reserve(points.size());
    for (const Vec3& p : points) curve.push_back({glm::dvec3(p), {0.0, 1.0, 0.0}});
    spline_.SetPoints(std::move(curve), closed);
    built_ = true;
    for (LastProjection& last : last_) last.valid = false;
}

double SplineContainer::Project(Vec3 worldPosition) const {
    const Spline& curve = spline();
    const uint64_t changes = transform().changeCount();
    for (const LastProjection& last : last_)
        if (last.valid && last.position == worldPosition && last.transformChanges == changes) return last.fraction;
    const double fraction = curve.Project(glm::dvec3(transform().InverseTransformPoint(worldPosition)));
    last_[older_] = {true, worldPosition, changes, fraction};
    older_ = 1 - older_;
    return fraction;
}

Vec3 SplineContainer::EvaluatePosition(double fraction) const {
    return transform().TransformPoint(Vec3(spline().EvaluatePosition(fraction)));
}

void SplineContainer::Evaluate(double fraction, Vec3& worldPosition, Quat& worldRotation) const {
    const SplineSample sample = spline().Evaluate(fraction);
    worldPosition = transform().TransformPoint(Vec3(sample.position));
    worldRotation = transform().rotation() * Quat(sample.rotation);
}

}  // namespace engine
