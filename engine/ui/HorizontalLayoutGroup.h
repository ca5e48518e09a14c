#pragma once

#include "engine/core/Component.h"

namespace engine {

// Lines its active child widgets up from left to right in sibling order, `spacing` apart, the row centred
// in its own rectangle; each keeps its own size. Children whose LayoutElement ignores layout stay put. It
// arranges them every frame before the UI lays out, so a change of sibling order shows in the same frame.
class HorizontalLayoutGroup : public Component {
public:
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& type);

    float spacing = 0.0f;

    // Places the children now.
    void Arrange();

    void LateUpdate() override { Arrange(); }
};

}  // namespace engine
