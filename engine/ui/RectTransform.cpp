/*
 * Turns anchors, pivot and size delta into a size and a local position within the parent's
 * rectangle. Layout stores the anchor point and the position it wrote; later reads and moves are
 * measured against these, so a parent must be laid out before its children. Until the first
 * layout, the anchored position is just the stored field.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(RectTransform, 0);

void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    DeclareFields(type,
                  Field("anchorMin", &RectTransform::anchorMin),
                  Field("anchorMax", &RectTransform::anchorMax),
                  Field("pivot", &RectTransform::pivot),
                  Field("sizeDelta", &RectTransform::sizeDelta),
                  Field("anchoredPosition", &RectTransform::anchoredPosition_));
}

Vec2 RectTransform::anchoredPosition() const {
    if (!laidOut_) return anchoredPosition_;
    // Read from the transform, so a move made directly on it shows before the next layout.
    const Vec3 local = transform().localPosition();
    return Vec2(local.x, local.y) - anchorPoint_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    if (!laidOut_) return;
    Vec3 local = transform().localPosition();
    local.x = anchorPoint_.x + position.x;
    local.y = anchorPoint_.y + position.y;
    // Recorded as our own write, so Layout does not take it for an outside move.
    writtenLocal_ = {local.x, local.y};
    transform().SetLocalPosition(local);
}

void RectTransform::SetFill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // Takes off what the anchors already span: in a parent 800 wide with anchors at 0.25 and 0.75,
    // a width of 500 leaves a size delta of 100. The parent size is the one from the last layout.
    const float span = parentSize_[axis] * (anchorMax[axis] - anchorMin[axis]);
    sizeDelta[axis] = size - span;
    size_[axis] = size;
}

void RectTransform::Layout(Vec2 parentMin, Vec2 parentSize) {
    // Pick up a move made on the transform since the last pass, so it is kept across the re-anchoring.
    const Vec3 local = transform().localPosition();
    // Must run before the anchor point is replaced below, since the move was made relative to the
    // old one.
    if (laidOut_ && (local.x != writtenLocal_.x || local.y != writtenLocal_.y))
        anchoredPosition_ = Vec2(local.x, local.y) - anchorPoint_;

    parentSize_ = parentSize;
    const Vec2 aMin = parentMin + anchorMin * parentSize;
    const Vec2 aMax = parentMin + anchorMax * parentSize;
    size_ = (aMax - aMin) + sizeDelta;
    // The pivot picks the point between the anchors: from -400 to 400 with pivot 0.25 it is -200.
    anchorPoint_ = aMin + (aMax - aMin) * pivot;
    laidOut_ = true;

    const Vec2 target = anchorPoint_ + anchoredPosition_;
    writtenLocal_ = target;
    if (local.x != target.x || local.y != target.y) transform().SetLocalPosition({target.x, target.y, local.z});
}

void RectTransform::LayoutRoot(Vec2 size) {
    const Vec3 local = transform().localPosition();
    parentSize_ = size;
    size_ = size;
    sizeDelta = size;
    anchorMin = anchorMax = pivot = Vec2(0.5f);
    // The root stays where its transform stands: that position becomes the anchor point, at an
    // anchored offset of zero.
    anchorPoint_ = writtenLocal_ = {local.x, local.y};
    anchoredPosition_ = {0, 0};
    laidOut_ = true;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    const Vec2 lo = rectMin();
    const Vec2 hi = rectMax();
    const Transform& t = transform();
    auto at = [&](float x, float y) {
        const Vec3 p = t.TransformPoint({x, y, 0});
        return Vec2(p.x, p.y);
    };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

Vec2 RectTransform::WorldCenter() const {
    const Vec2 c = (rectMin() + rectMax()) * 0.5f;
    const Vec3 p = transform().TransformPoint({c.x, c.y, 0});
    return {p.x, p.y};
}

bool RectTransform::Contains(Vec2 screenPoint) const {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    // A scale of zero on either axis leaves no area to hit and cannot be inverted.
    if (s.x == 0 || s.y == 0) return false;
    const Vec3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    const Vec2 lo = rectMin();
    const Vec2 hi = rectMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

}  // namespace engine
