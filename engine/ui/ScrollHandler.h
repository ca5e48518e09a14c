#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes this pointer step when it lies on the raycast target hit or on one of its parents
// (the nearest such component up the hierarchy gets it).
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace engine
