/*
 * Puts a transform back to its neutral state, relative to its parent or to the world, and returns
 * the same transform so calls can be chained.
 */
#include "game/Extensions/ZDTransformExtensions.h"

#include "engine/core/Transform.h"

engine::Transform& ZDTransformExtensions::ResetLocalTransform(engine::Transform& that) {
    that.SetLocalPosition(engine::Vec3(0.0f));
    that.SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    that.SetLocalScale(engine::Vec3(1.0f));
    return that;
}

engine::Transform& ZDTransformExtensions::ResetWorldTransform(engine::Transform& that) {
    that.SetPositionAndRotation(engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The scale is set locally here too, so a scaled parent still affects the final size.
    that.SetLocalScale(engine::Vec3(1.0f));
    return that;
}
