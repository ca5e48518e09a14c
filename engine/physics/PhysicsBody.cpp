#include "engine/physics/PhysicsBody.h"

#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace bullet;

// The world removes the Bullet objects before it destroys a body.
PhysicsBody::~PhysicsBody() = default;

glm::vec3 PhysicsBody::velocity() const { return ToGlm(rigid_->getLinearVelocity()); }

void PhysicsBody::SetVelocity(glm::vec3 v) {
    rigid_->setLinearVelocity(ToBt(v));
    if (!settings_.kinematic && v != glm::vec3(0.0f)) rigid_->activate();
}

glm::vec3 PhysicsBody::angularVelocity() const { return ToGlm(rigid_->getAngularVelocity()); }

void PhysicsBody::SetAngularVelocity(glm::vec3 w) {
    rigid_->setAngularVelocity(ToBt(w));
    if (!settings_.kinematic && w != glm::vec3(0.0f)) rigid_->activate();
}

void PhysicsBody::AddForce(glm::vec3 force, ForceMode mode) {
    // Kinematic bodies move only as their owner moves them.
    if (settings_.kinematic) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: rigid_->applyCentralForce(f); break;
        case ForceMode::Acceleration: rigid_->applyCentralForce(f * settings_.mass); break;
        case ForceMode::Impulse: rigid_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: rigid_->setLinearVelocity(rigid_->getLinearVelocity() + f); break;
    }
    rigid_->activate();
}

void PhysicsBody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (settings_.kinematic || settings_.freezeRotation) return;
    const btVector3 t = ToBt(torque);
    const btVector3 inertia = rigid_->getLocalInertia();
    switch (mode) {
        case ForceMode::Force: rigid_->applyTorque(t); break;
        case ForceMode::Acceleration: rigid_->applyTorque(t * inertia); break;
        case ForceMode::Impulse: rigid_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: rigid_->setAngularVelocity(rigid_->getAngularVelocity() + t); break;
    }
    rigid_->activate();
}

void PhysicsBody::SetMass(float mass) {
    settings_.mass = mass > 1e-7f ? mass : 1e-7f;
    ApplySettings();
}

void PhysicsBody::SetKinematic(bool kinematic) {
    if (settings_.kinematic == kinematic) return;
    settings_.kinematic = kinematic;
    // A released body starts from rest: the motion its owner gave it does not carry over.
    if (!kinematic) {
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Bullet sorts bodies into static, kinematic and dynamic when they join the world.
    world_->RebuildBody(*this);
}

void PhysicsBody::SetUseGravity(bool use) {
    settings_.useGravity = use;
    ApplySettings();
}

void PhysicsBody::SetNeverSleep(bool never) {
    settings_.neverSleep = never;
    ApplySettings();
}

void PhysicsBody::SetFreezeRotation(bool freeze) {
    settings_.freezeRotation = freeze;
    if (freeze) rigid_->setAngularVelocity(btVector3(0, 0, 0));
    ApplySettings();
}

void PhysicsBody::SetDrag(float drag, float angularDrag) {
    settings_.drag = drag;
    settings_.angularDrag = angularDrag;
    ApplySettings();
}

bool PhysicsBody::sleeping() const { return rigid_->getActivationState() == ISLAND_SLEEPING; }

void PhysicsBody::WakeUp() { rigid_->activate(true); }

Pose PhysicsBody::pose() const { return ToPose(rigid_->getWorldTransform()); }

void PhysicsBody::SetPose(const Pose& pose) {
    const btTransform t = ToBt(pose);
    rigid_->setWorldTransform(t);
    if (!settings_.kinematic) {
        // A jump, not a motion: nothing is swept or pushed on the way.
        rigid_->setInterpolationWorldTransform(t);
        previous_ = pose;
        rigid_->activate();
    }
    world_->SyncTriggers(*this);
}

void PhysicsBody::ApplySettings() {
    btRigidBody& rb = *rigid_;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (settings_.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    // The world's gravity is given to each body by the engine, so it reaches every body the same way.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (settings_.kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (!children_.empty()) {
            compound_->calculateLocalInertia(settings_.mass, inertia);
        } else {
            // No shape yet: a small ball's inertia.
            const btScalar i = 0.1f * settings_.mass;
            inertia.setValue(i, i, i);
        }
        rb.setMassProps(settings_.mass, inertia);
    }
    rb.updateInertiaTensor();
    rb.setGravity(settings_.useGravity && !settings_.kinematic ? ToBt(world_->gravity()) : btVector3(0, 0, 0));
    // Drag removes that share of the velocity per second, as Bullet's damping does per unit of time.
    rb.setDamping(1.0f - std::exp(-std::max(settings_.drag, 0.0f)), 1.0f - std::exp(-std::max(settings_.angularDrag, 0.0f)));
    rb.setAngularFactor(settings_.freezeRotation ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
    // A body the simulation does not turn has no spin for the gyroscopic term to act on (it would only
    // cost the solver a Newton step per body per step).
    int bodyFlags = rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    if (!settings_.freezeRotation) bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    rb.setFlags(bodyFlags);
    rb.setSleepingThresholds(0.05f, 0.05f);
    if (settings_.kinematic || settings_.neverSleep) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate();
    }
    // Bullet sweeps a body's motion only where its shape is convex, never for a compound. A body whose one
    // shape collides as itself moves as it would inside a compound, so bodies move the same either way.
    if (!settings_.kinematic && sweepSize_ > 0 && rb.getCollisionShape() == compound_.get()) {
        rb.setCcdMotionThreshold(sweepSize_);
        rb.setCcdSweptSphereRadius(sweepSize_ * 0.8f);
    } else {
        rb.setCcdMotionThreshold(0);
    }
}

}  // namespace engine
