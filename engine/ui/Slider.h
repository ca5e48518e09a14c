#pragma once

#include "engine/core/Event.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along it. Setting it from code
// fires `onValueChanged` only when the (clamped, and with whole numbers rounded) value changes, exactly as
// a drag does. The fill stretches from the start to the value, the handle sits at the value.
class Slider : public Selectable, public DragHandler {
public:
    static void Reflect(TypeBuilder<Slider>& type);

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool DragsAtOnce() const override { return true; }

private:
    float Constrain(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPoint);
};

}  // namespace engine
