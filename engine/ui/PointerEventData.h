#pragma once

#include "engine/core/Maths.h"

namespace engine {

class GameObject;

// One pointer's step as the UI hands it to widgets. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    Vec2 delta{0.0f};
    float scrollDelta = 0.0f;
    // The object whose raycast target the pointer is over now (null when none).
    GameObject* hovered = nullptr;
    bool dragging = false;
};

}  // namespace engine
