#pragma once

#include "engine/core/Event.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/ScrollHandler.h"

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// A scroll view: dragging (or the wheel) moves the content inside the viewport, horizontally and/or
// vertically, and never further than the content's edges allow. Give the viewport a RectMask to clip.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    static void Reflect(TypeBuilder<ScrollRect>& type);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the scroll view's own rectangle when not set
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 40.0f;  // canvas units per wheel step
    Event<Vec2> onValueChanged;

    // 0..1 along each axis: x 0 shows the left edge, y 1 shows the top edge.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;

private:
    RectTransform* View() const;
    // Moves the content by a delta in the content's parent units, kept inside its bounds.
    void MoveContent(Vec2 delta);
    // How far the content may move from where it is: min and max offsets along each axis.
    void Range(Vec2& lo, Vec2& hi) const;
};

}  // namespace engine
