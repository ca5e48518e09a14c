#pragma once

#include "engine/core/Component.h"
#include "engine/core/Maths.h"
#include "engine/ui/CanvasParents.h"
#include "engine/ui/LayoutRecord.h"
#include "engine/ui/WidgetParts.h"

namespace engine {

class CanvasScaler;

// The root of a widget tree, drawn over the 3-D view and covering the whole screen. Canvases draw in
// ascending sorting order (then in the order they were enabled); a higher one draws on top and receives
// pointer input first. A canvas below another canvas in the hierarchy is only a group of its parent.
class Canvas : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& type);

    int sortingOrder = 0;

    // Screen pixels per canvas unit, from the canvas scaler on the same object (1 without one).
    float scaleFactor() const { return scaleFactor_; }
    // Whether no canvas lies above this one in the hierarchy.
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    float scaleFactor_ = 1.0f;
    // Where the layout pass last placed the canvas's transform: its change count then, for the screen and scale.
    struct Placement {
        uint64_t changes = 0;
        Vec2 screen{-1.0f};
        float scale = 0.0f;
    };
    Placement placed_;
    uint64_t enableOrder_ = 0;
    // What the layout pass found of the tree and of the canvas's parents and what it read of the tree, kept
    // for the next pass; where the tree's draw items stand in the draw list of the pass that placed them.
    WidgetParts parts_;
    CanvasParents parents_;
    const CanvasScaler* scaler_ = nullptr;  // found with the parts
    LayoutRecord record_;
    size_t itemsBegin_ = 0;
    size_t itemsEnd_ = 0;
    uint64_t itemsPass_ = 0;
};

}  // namespace engine
