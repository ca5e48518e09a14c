#pragma once

#include <cstdint>

namespace engine {

// A tween's slot and generation in the tween system; an id of a finished or killed tween resolves to nothing.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

}  // namespace engine
