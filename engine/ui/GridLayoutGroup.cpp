#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(GridLayoutGroup, 0);

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& type) {
    DeclareFields(type, Field("cellSize", &GridLayoutGroup::cellSize), Field("spacing", &GridLayoutGroup::spacing),
                  Field("columns", &GridLayoutGroup::columns));
}

namespace {

RectTransform* LaidOutChild(const Transform& child) {
    if (!child.gameObject().activeSelf()) return nullptr;
    if (const auto* element = child.gameObject().GetComponent<LayoutElement>(); element && element->ignoreLayout)
        return nullptr;
    return child.gameObject().GetComponent<RectTransform>();
}

}  // namespace

void GridLayoutGroup::Arrange() {
    int count = 0;
    for (const Transform* child : transform().children()) count += LaidOutChild(*child) != nullptr;
    if (count == 0) return;
    const int perRow = std::max(columns, 1);
    const int usedColumns = std::min(count, perRow);
    const int rows = (count + perRow - 1) / perRow;
    const Vec2 step = cellSize + spacing;
    const Vec2 grid{step.x * static_cast<float>(usedColumns) - spacing.x, step.y * static_cast<float>(rows) - spacing.y};
    int index = 0;
    for (const Transform* child : transform().children()) {
        RectTransform* rt = LaidOutChild(*child);
        if (!rt) continue;
        const int column = index % perRow, row = index / perRow;
        ++index;
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        if (rt->sizeDelta != cellSize) rt->sizeDelta = cellSize;
        const Vec2 at{-grid.x * 0.5f + step.x * static_cast<float>(column) + rt->pivot.x * cellSize.x,
                      grid.y * 0.5f - step.y * static_cast<float>(row) - (1.0f - rt->pivot.y) * cellSize.y};
        if (rt->anchoredPosition() != at) rt->SetAnchoredPosition(at);
    }
}

}  // namespace engine
