/*
 * Holds the choice and placement shared by the layout groups: counting and visiting both go
 * through the same filter, so a group's total matches the children it places.
 */
#include "engine/ui/LayoutChildren.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutChildren::Of(const Transform& child) {
    if (!child.gameObject().activeSelf()) return nullptr;
    if (const auto* element = child.gameObject().GetComponent<LayoutElement>(); element && element->ignoreLayout)
        return nullptr;
    return child.gameObject().GetComponent<RectTransform>();
}

void LayoutChildren::Place(RectTransform& widget, Vec2 at) {
    widget.anchorMin = widget.anchorMax = {0.5f, 0.5f};
    // The comparison uses the current anchored position, so a widget already moved there is not
    // written again.
    if (widget.anchoredPosition() != at) widget.SetAnchoredPosition(at);
}

int LayoutChildren::Count() const {
    int count = 0;
    ForEach([&](RectTransform&) { ++count; });
    return count;
}

}  // namespace engine
