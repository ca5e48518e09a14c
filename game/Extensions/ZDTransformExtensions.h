#pragma once

namespace engine {
class Transform;
}

// Transform resets.
class ZDTransformExtensions {
public:
    // Local position zero, local rotation identity, local scale one.
    static engine::Transform& ResetLocalTransform(engine::Transform& that);
    // World position zero, world rotation identity, local scale one.
    static engine::Transform& ResetWorldTransform(engine::Transform& that);
};
