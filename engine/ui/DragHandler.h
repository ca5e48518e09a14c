#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that follows a pointer dragged from it (or from a child without a drag handler of its own).
// A drag begins once the pointer has moved a few pixels from where it went down; a drag handler other than
// the pressed widget then takes the pointer over and the press is released without a click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
    // A widget that acts on the pointer's position from its press on (a slider) drags without a threshold.
    virtual bool DragsAtOnce() const { return false; }
};

}  // namespace engine
