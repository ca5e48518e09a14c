#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One touch step. The mouse is pointer 0. Positions are screen pixels, origin at the bottom-left, y up.
struct PointerEvent {
    enum class Phase { Down, Move, Up, Cancel };
    int pointerId = 0;
    Phase phase = Phase::Down;
    glm::vec2 position{0.0f};
};

}  // namespace engine
