/*
 * Centres a row by walking the children twice: first to sum their widths, then to place each one
 * from a running left edge.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/LayoutChildren.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(HorizontalLayoutGroup, 0);

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& type) {
    DeclareFields(type, Field("spacing", &HorizontalLayoutGroup::spacing));
}

void HorizontalLayoutGroup::Arrange() {
    const LayoutChildren children(transform());
    float total = 0.0f;
    int count = 0;
    children.ForEach([&](const RectTransform& rt) {
        total += rt.sizeDelta.x;
        ++count;
    });
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    // Widths 100 and 50 with spacing 10 total 160, so the edges start at -80 and 30.
    float left = -total * 0.5f;
    children.ForEach([&](RectTransform& rt) {
        const float width = rt.sizeDelta.x;
        // The pivot is what gets placed, hence the shift by its share of the width; y stays as it
        // was.
        LayoutChildren::Place(rt, {left + rt.pivot.x * width, rt.anchoredPosition().y});
        left += width + spacing;
    });
}

}  // namespace engine
