#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionShape;
class btTriangleMesh;
struct btTriangleInfoMap;

namespace engine {

class PhysicsWorld;

// One collision shape in the world. A collider that belongs to a body is a child of the body's compound
// shape (a trigger rides along with the body as its own object); one without a body stands still.
class PhysicsCollider {
public:
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    uint64_t serial() const { return serial_; }
    PhysicsBody* body() const { return body_; }
    const ShapeDesc& shape() const { return desc_; }
    bool trigger() const { return trigger_; }
    bool enabled() const { return enabled_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Relative to the body when it has one, in the world otherwise.
    const Pose& pose() const { return pose_; }
    glm::vec3 scale() const { return scale_; }

    void* userData = nullptr;

private:
    friend class PhysicsWorld;
    PhysicsCollider() = default;

    PhysicsWorld* world_ = nullptr;
    uint64_t serial_ = 0;
    PhysicsBody* body_ = nullptr;
    ShapeDesc desc_;
    bool trigger_ = false;
    bool enabled_ = true;
    int layer_ = 0;
    Pose pose_;
    glm::vec3 scale_{1.0f};
    std::unique_ptr<btTriangleMesh> triangles_;
    // Which triangle edges are inside the mesh, so that shapes slide over them without catching.
    std::unique_ptr<btTriangleInfoMap> edges_;
    std::unique_ptr<btCollisionShape> shape_;
    // The shape's own pose in its collider's frame (the centre offset; a capsule's axis).
    Pose shapeOffset_;
    // A sphere around the shape, in the shape's own frame.
    glm::vec3 sphereCentre_{0.0f};
    float sphereRadius_ = 0.0f;
    // As a solid child of a body: PhysicsWorld::SweepReach, worked out when it takes its place in the body.
    float sweepReach_ = 0.0f;
    // Its own object when it is static or a trigger; null for a solid child of a body's compound.
    std::unique_ptr<btCollisionObject> object_;
    int childIndex_ = -1;
    bool inWorld_ = false;
    // A trigger whose bounds were moved while it stood still: the sweep filter tests it on its own.
    bool triggerMoved_ = false;
};

}  // namespace engine
