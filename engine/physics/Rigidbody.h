#pragma once

#include "engine/core/Component.h"
#include "engine/core/Maths.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

// Puts its object under the physics simulation: the colliders on it and below it (down to the next body)
// move with it. A dynamic body is moved by the simulation and its transform follows; a kinematic one
// follows its transform and pushes the dynamic bodies it meets.
class Rigidbody : public Component {
public:
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    // Radians per second.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Karts never sleep: they must answer a velocity change at once.
    bool neverSleep() const { return neverSleep_; }
    void SetNeverSleep(bool never);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float drag() const { return drag_; }
    float angularDrag() const { return angularDrag_; }
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    bool IsSleeping() const;
    void WakeUp();

    // Where the simulation has the body (the transform's pose between steps).
    Vec3 position() const;
    Quat rotation() const;
    // Moves a kinematic body over the next step (pushing what is in the way); puts a dynamic one there.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& type);

private:
    friend class PhysicsSystem;
    BodySettings Settings() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool neverSleep_ = false;
    bool freezeRotation_ = false;
    PhysicsBody* handle_ = nullptr;
    // The transform pose as last synchronised with the body.
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_{1, 0, 0, 0};
};

}  // namespace engine
