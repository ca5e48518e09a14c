#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class PhysicsBody;
class PhysicsCollider;

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const Pose&) const = default;
};

// How AddForce changes a body's velocity: Force and Acceleration act over the next physics step (Force is
// divided by the mass), Impulse and VelocityChange at once (Impulse is divided by the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// Triangles for a mesh shape, shared between the colliders that use them.
struct TriangleMeshData {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// A collision shape in its collider's own frame, before the collider's scale.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};   // box: full extents
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule: end to end, caps included
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMeshData> mesh;
    bool operator==(const ShapeDesc&) const = default;
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points away from the other collider, towards the receiver of the notification.
    glm::vec3 normal{0.0f};
    float separation = 0.0f;  // negative while the shapes overlap
};

// One change of touching between two colliders in a physics step.
struct PhysicsEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    static constexpr int kMaxContacts = 4;
    Kind kind = Kind::TriggerEnter;
    PhysicsCollider* a = nullptr;
    PhysicsCollider* b = nullptr;
    int contactCount = 0;
    ContactPoint contacts[kMaxContacts];  // normals point from b towards a
    glm::vec3 relativeVelocity{0.0f};     // velocity of a relative to b
};

struct PhysicsRayHit {
    PhysicsCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
