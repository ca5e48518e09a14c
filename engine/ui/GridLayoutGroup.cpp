/*
 * Sizes and places the laid-out children cell by cell from their running index, in coordinates
 * centred on zero. It counts them in a first pass, because the grid's extent must be known before
 * the first cell can be placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/ui/LayoutChildren.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(GridLayoutGroup, 0);

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& type) {
    DeclareFields(type, Field("cellSize", &GridLayoutGroup::cellSize), Field("spacing", &GridLayoutGroup::spacing),
                  Field("columns", &GridLayoutGroup::columns));
}

void GridLayoutGroup::Arrange() {
    const LayoutChildren children(transform());
    const int count = children.Count();
    if (count == 0) return;
    const int perRow = std::max(columns, 1);
    const int usedColumns = std::min(count, perRow);
    const int rows = (count + perRow - 1) / perRow;
    const Vec2 step = cellSize + spacing;
    // The last column and row carry no trailing gap. Five children in 3 columns of 100 by 100
    // cells, 10 apart, make 2 rows and a 320 by 210 grid.
    const Vec2 grid{step.x * static_cast<float>(usedColumns) - spacing.x, step.y * static_cast<float>(rows) - spacing.y};
    int index = 0;
    children.ForEach([&](RectTransform& rt) {
        const int column = index % perRow, row = index / perRow;
        ++index;
        if (rt.sizeDelta != cellSize) rt.sizeDelta = cellSize;
        LayoutChildren::Place(rt, {-grid.x * 0.5f + step.x * static_cast<float>(column) + rt.pivot.x * cellSize.x,
                                   grid.y * 0.5f - step.y * static_cast<float>(row) - (1.0f - rt.pivot.y) * cellSize.y});
    });
}

}  // namespace engine
