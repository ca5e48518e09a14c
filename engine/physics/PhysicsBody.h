#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class PhysicsWorld;

struct BodySettings {
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    // Karts and other bodies that must answer at once never fall asleep.
    bool neverSleep = false;
    bool freezeRotation = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;
};

// A moving body: dynamic (moved by the simulation) or kinematic (moved by its owner, pushing dynamic
// bodies it meets). Its colliders form one compound shape.
class PhysicsBody {
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    uint64_t serial() const { return serial_; }
    const BodySettings& settings() const { return settings_; }

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(glm::vec3 w);
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    float mass() const { return settings_.mass; }
    void SetMass(float mass);
    bool kinematic() const { return settings_.kinematic; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return settings_.useGravity; }
    void SetUseGravity(bool use);
    void SetNeverSleep(bool never);
    void SetFreezeRotation(bool freeze);
    void SetDrag(float drag, float angularDrag);
    bool sleeping() const;
    void WakeUp();

    // Where the simulation has the body.
    Pose pose() const;
    // Puts the body there now (a dynamic body keeps its velocity). A kinematic body is instead moved there
    // over the next step, pushing what lies in its way.
    void SetPose(const Pose& pose);

    const std::vector<PhysicsCollider*>& colliders() const { return colliders_; }
    // The solid colliders that make up its shape, in the order of the compound's children.
    const std::vector<PhysicsCollider*>& children() const { return children_; }

    void* userData = nullptr;

private:
    friend class PhysicsWorld;
    PhysicsBody() = default;
    void ApplySettings();

    PhysicsWorld* world_ = nullptr;
    uint64_t serial_ = 0;
    BodySettings settings_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> rigid_;
    std::vector<PhysicsCollider*> colliders_;  // all, solid and trigger, in attachment order
    std::vector<PhysicsCollider*> children_;   // solid ones in compound child order
    std::vector<PhysicsCollider*> triggers_;   // enabled triggers, each its own object riding along
    bool shapeDirty_ = true;
    bool inWorld_ = false;
    Pose previous_;    // pose at the start of the current step, for sweeps
    float sweepSize_ = 0.0f;  // motions longer than this in one step are swept against triggers
};

}  // namespace engine
