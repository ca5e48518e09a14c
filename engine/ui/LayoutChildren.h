#pragma once

#include "engine/core/Maths.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform;

// The children a layout group sets out: its active child widgets, in sibling order, less those whose
// LayoutElement ignores layout. Walks the children in place, so arranging every frame allocates nothing.
class LayoutChildren {
public:
    explicit LayoutChildren(const Transform& group) : group_(group) {}

    // The child's widget when the group sets it out, else null.
    static RectTransform* Of(const Transform& child);
    // Centres the widget's anchors and moves it to `at`, touching its position only when it changes.
    static void Place(RectTransform& widget, Vec2 at);

    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Transform* child : group_.children())
            if (RectTransform* widget = Of(*child)) visit(*widget);
    }
    int Count() const;

private:
    const Transform& group_;
};

}  // namespace engine
