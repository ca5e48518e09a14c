#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes this pointer step when it lies on the raycast target hit or on one of its parents
// (the nearest such component up the hierarchy gets it).
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

}  // namespace engine
