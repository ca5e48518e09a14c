#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes this pointer step when it lies on the raycast target hit or on one of its parents
// (the nearest such component up the hierarchy gets it).
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace engine
