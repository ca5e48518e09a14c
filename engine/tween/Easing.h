#pragma once

namespace engine {

// The easing curves a tween can follow. In-out quad is the default of every new tween.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutBounce };

class Easing {
public:
    // The eased progress for a linear progress `t` in [0, 1]; every curve starts at 0 and ends at 1
    // (out-back overshoots on the way).
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
