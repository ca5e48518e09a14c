/*
 * Turns pointer positions into a value and the value into anchors for the fill and handle. A press
 * or drag goes through SetFromPointer to a fraction of the track, then through SetNormalizedValue
 * to SetValue, which constrains it, stores it, moves the parts and fires the event. Only anchors
 * are written here; the rectangles follow when they are next laid out.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(Slider, 0);

void Slider::Reflect(TypeBuilder<Slider>& type) {
    type.DerivesFrom<Selectable>();
    DeclareFields(type,
                  Field("minValue", &Slider::minValue),
                  Field("maxValue", &Slider::maxValue),
                  Field("wholeNumbers", &Slider::wholeNumbers),
                  Field("value", &Slider::value),
                  Field("direction", &Slider::direction),
                  Field("fillRect", &Slider::fillRect),
                  Field("handleRect", &Slider::handleRect),
                  Field("onValueChanged", &Slider::onValueChanged));
}

// The bounds are sorted first, so a minimum above the maximum still gives a valid clamp range.
float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = math::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// The value is stored and the parts updated before the event fires, so a listener reading the
// slider sees the new state.
void Slider::SetValue(float v) {
    v = Constrain(v);
    if (v == value) return;
    value = v;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

// Refreshes the parts even when the value is unchanged, unlike SetValue.
void Slider::SetValueWithoutNotify(float v) {
    value = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute and counts as the start.
    if (maxValue == minValue) return 0;
    return math::InverseLerp(minValue, maxValue, value);
}

void Slider::OnEnable() { UpdateVisuals(); }

// With value 3 in 0 to 10, n is 0.3: left to right, the fill spans 0 to 0.3 and the handle sits at
// 0.3; right to left, the fill spans 0.7 to 1 and the handle sits at 0.7. Across the other axis
// both span the whole parent.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (reversed) lo[axis] = 1 - n; else hi[axis] = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        lo[axis] = hi[axis] = reversed ? 1 - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    // The track is the handle's or the fill's parent, else the slider itself.
    RectTransform* track = nullptr;
    for (RectTransform* part : {handleRect.Get(), fillRect.Get()})
        if (part && part->transform().parent())
            if ((track = part->transform().parent()->gameObject().GetComponent<RectTransform>())) break;
    if (!track) track = gameObject().GetComponent<RectTransform>();
    if (!track) return;
    const Vec3 local = track->transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float length = track->size()[axis];
    if (length <= 0) return;
    // Local coordinates start at the pivot, so the minimum corner is subtracted. On a track 200
    // long with a centred pivot, local 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed.
    float n = math::Clamp01((local[axis] - track->rectMin()[axis]) / length);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    // The base handler records the press, which the override would otherwise lose along with the
    // pressed colour.
    Selectable::OnPointerDown(event);
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(event.position);
}

}  // namespace engine
