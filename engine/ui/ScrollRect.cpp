#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(ScrollRect, 0);

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& type) {
    DeclareFields(type,
                  Field("content", &ScrollRect::content),
                  Field("viewport", &ScrollRect::viewport),
                  Field("horizontal", &ScrollRect::horizontal),
                  Field("vertical", &ScrollRect::vertical),
                  Field("scrollSensitivity", &ScrollRect::scrollSensitivity),
                  Field("onValueChanged", &ScrollRect::onValueChanged));
}

namespace {

// The rectangle of `rt` in the local units of `space`: min and max corners.
void Bounds(const RectTransform& rt, const Transform& space, Vec2& lo, Vec2& hi) {
    lo = Vec2(1e30f);
    hi = Vec2(-1e30f);
    for (const Vec2& c : rt.WorldCorners()) {
        const Vec3 p = space.InverseTransformPoint({c.x, c.y, 0});
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
    }
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::Range(Vec2& lo, Vec2& hi) const {
    lo = hi = Vec2(0);
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || !c->transform().parent()) return;
    const Transform& space = *c->transform().parent();
    Vec2 cMin, cMax, vMin, vMax;
    Bounds(*c, space, cMin, cMax);
    Bounds(*v, space, vMin, vMax);
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        if (cMax[axis] - cMin[axis] <= vMax[axis] - vMin[axis]) {
            // Smaller than the view: it stays at the top (or left) edge.
            const float edge = axis == 1 ? vMax[axis] - cMax[axis] : vMin[axis] - cMin[axis];
            lo[axis] = hi[axis] = edge;
        } else {
            lo[axis] = vMax[axis] - cMax[axis];
            hi[axis] = vMin[axis] - cMin[axis];
        }
    }
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vec2 lo, hi;
    Range(lo, hi);
    delta = glm::clamp(delta, lo, hi);
    if (delta == Vec2(0)) return;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    // The content may still move by lo..hi; where zero lies in that span is where it stands. Moving up
    // shows what lies below, so the top edge (y 1) and the left edge (x 0) are both at the span's start.
    Vec2 lo, hi;
    Range(lo, hi);
    Vec2 n{0, 1};
    for (int axis = 0; axis < 2; ++axis)
        if (hi[axis] - lo[axis] > 1e-4f) n[axis] = 1 - (0 - lo[axis]) / (hi[axis] - lo[axis]);
    return glm::clamp(n, Vec2(0), Vec2(1));
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Vec2 lo, hi;
    Range(lo, hi);
    Vec2 delta{0};
    for (int axis = 0; axis < 2; ++axis)
        delta[axis] = lo[axis] + (1 - math::Clamp01(position[axis])) * (hi[axis] - lo[axis]);
    MoveContent(delta);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {}

void ScrollRect::OnDrag(const PointerEventData& event) {
    RectTransform* c = content.Get();
    if (!c || !c->transform().parent()) return;
    const Vec3 scale = c->transform().parent()->lossyScale();
    if (scale.x == 0 || scale.y == 0) return;
    MoveContent({event.delta.x / scale.x, event.delta.y / scale.y});
}

void ScrollRect::OnScroll(const PointerEventData& event) {
    // A wheel step away from the user shows what lies above.
    MoveContent({0, -event.scrollDelta * scrollSensitivity});
}

}  // namespace engine
