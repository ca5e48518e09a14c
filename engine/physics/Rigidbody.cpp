/*
 * Keeps the body's settings and passes calls on to the physics body behind handle_. Setters for
 * settings store the value first and forward it only when there is a handle, so Settings() still
 * carries changes made without one; velocities, forces and wake-ups are not stored and are dropped
 * in that case. Enabling and disabling register and unregister the component with PhysicsSystem.
 * The synced pose records where transform and body were last matched, so code that moves both must
 * update it too.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

ENGINE_COMPONENT(Rigidbody, 0);

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    DeclareFields(type, Field("mass", &Rigidbody::mass_), Field("drag", &Rigidbody::drag_),
                  Field("angularDrag", &Rigidbody::angularDrag_), Field("useGravity", &Rigidbody::useGravity_),
                  Field("isKinematic", &Rigidbody::isKinematic_), Field("neverSleep", &Rigidbody::neverSleep_),
                  Field("freezeRotation", &Rigidbody::freezeRotation_));
}

BodySettings Rigidbody::Settings() const {
    BodySettings s;
    // Reflected fields reach mass_ without going through SetMass, so the floor is applied here as
    // well: 0, -5 and NaN all fail the comparison and become 1e-7.
    s.mass = mass_ > 1e-7f ? mass_ : 1e-7f;
    s.kinematic = isKinematic_;
    s.useGravity = useGravity_;
    s.neverSleep = neverSleep_;
    s.freezeRotation = freezeRotation_;
    s.drag = drag_;
    s.angularDrag = angularDrag_;
    return s;
}

Vec3 Rigidbody::velocity() const { return handle_ ? handle_->velocity() : Vec3(0.0f); }

void Rigidbody::SetVelocity(Vec3 v) {
    if (handle_) handle_->SetVelocity(v);
}

Vec3 Rigidbody::angularVelocity() const { return handle_ ? handle_->angularVelocity() : Vec3(0.0f); }

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (handle_) handle_->SetAngularVelocity(w);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (handle_) handle_->AddForce(force, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (handle_) handle_->AddTorque(torque, mode);
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass > 1e-7f ? mass : 1e-7f;
    if (handle_) handle_->SetMass(mass_);
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    // The flag is already stored by now, so without a body the choice is kept for Settings(). A
    // body already in this mode returns here too, and its pose is not reset to the transform's.
    if (!handle_ || handle_->kinematic() == kinematic) return;
    // Take up where the transform is now, so the switch itself moves nothing.
    const Transform& t = transform();
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
    handle_->SetKinematic(kinematic);
    handle_->SetPose(Pose{syncedPosition_, syncedRotation_});
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (handle_) handle_->SetUseGravity(use);
}

void Rigidbody::SetNeverSleep(bool never) {
    neverSleep_ = never;
    if (handle_) handle_->SetNeverSleep(never);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (handle_) handle_->SetFreezeRotation(freeze);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    // The body takes both drags in one call, so the unchanged angular drag has to go along.
    if (handle_) handle_->SetDrag(drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (handle_) handle_->SetDrag(drag_, angularDrag_);
}

bool Rigidbody::IsSleeping() const { return handle_ && handle_->sleeping(); }

void Rigidbody::WakeUp() {
    if (handle_) handle_->WakeUp();
}

Vec3 Rigidbody::position() const { return handle_ ? handle_->pose().position : transform().position(); }

Quat Rigidbody::rotation() const { return handle_ ? handle_->pose().rotation : transform().rotation(); }

void Rigidbody::MovePosition(Vec3 p) {
    if (!handle_) return;
    // The rotation comes from the body, not the transform, so only the position is changed.
    handle_->SetPose(Pose{p, handle_->pose().rotation});
    // The transform follows at the end of the step like any body.
    if (isKinematic_) {
        transform().SetPosition(p);
        // Read back instead of copying p, so the synced value is exactly what the transform
        // reports, even if storing it rounds.
        syncedPosition_ = transform().position();
    }
}

void Rigidbody::MoveRotation(Quat q) {
    if (!handle_) return;
    handle_->SetPose(Pose{handle_->pose().position, q});
    if (isKinematic_) {
        transform().SetRotation(q);
        syncedRotation_ = transform().rotation();
    }
}

void Rigidbody::OnEnable() { PhysicsSystem::Get().Register(*this); }

void Rigidbody::OnDisable() { PhysicsSystem::Get().Unregister(*this); }

}  // namespace engine
