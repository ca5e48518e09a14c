#pragma once

#include "engine/core/Component.h"
#include "engine/core/Maths.h"

namespace engine {

// Sets its active child widgets out in rows of `columns` cells of `cellSize`, `spacing` apart, in sibling
// order from the top left, the whole grid centred in its own rectangle; each child takes the cell's size.
// Children whose LayoutElement ignores layout stay put. It arranges them every frame before the UI lays out.
class GridLayoutGroup : public Component {
public:
    static void Reflect(TypeBuilder<GridLayoutGroup>& type);

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f};
    int columns = 1;

    // Places the children now.
    void Arrange();

    void LateUpdate() override { Arrange(); }
};

}  // namespace engine
