#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(HorizontalLayoutGroup, 0);

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& type) {
    DeclareFields(type, Field("spacing", &HorizontalLayoutGroup::spacing));
}

namespace {

RectTransform* LaidOutChild(const Transform& child) {
    if (!child.gameObject().activeSelf()) return nullptr;
    if (const auto* element = child.gameObject().GetComponent<LayoutElement>(); element && element->ignoreLayout)
        return nullptr;
    return child.gameObject().GetComponent<RectTransform>();
}

}  // namespace

void HorizontalLayoutGroup::Arrange() {
    float total = 0.0f;
    int count = 0;
    for (const Transform* child : transform().children())
        if (const RectTransform* rt = LaidOutChild(*child)) {
            total += rt->sizeDelta.x;
            ++count;
        }
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    float left = -total * 0.5f;
    for (const Transform* child : transform().children()) {
        RectTransform* rt = LaidOutChild(*child);
        if (!rt) continue;
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        const float width = rt->sizeDelta.x;
        const Vec2 at{left + rt->pivot.x * width, rt->anchoredPosition().y};
        if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
        left += width + spacing;
    }
}

}  // namespace engine
