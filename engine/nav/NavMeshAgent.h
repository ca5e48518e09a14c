#pragma once

#include "engine/core/Component.h"
#include "engine/core/Maths.h"
#include "engine/nav/NavCrowd.h"

namespace engine {

// Walks its object over the navigation mesh to a destination, around obstacles, and turns it to face where
// it goes. Moving the object's transform by hand puts the agent there.
class NavMeshAgent : public Component {
public:
    float speed() const { return speed_; }
    void SetSpeed(float speed);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float degrees) { angularSpeed_ = degrees; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool update) { updateRotation_ = update; }
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float offset) { baseOffset_ = offset; }

    // False when the point is not near the mesh or cannot be reached; the agent then keeps its path.
    bool SetDestination(Vec3 target);
    Vec3 destination() const;
    // Along the path; 0 before any path, and at most the stopping distance once arrived.
    float remainingDistance() const;
    // remainingDistance() <= distance; while the path is plainly longer, without measuring it.
    bool RemainingDistanceAtMost(float distance) const;
    Vec3 velocity() const;
    bool hasPath() const;
    void ResetPath();
    bool Warp(Vec3 position);
    // On the mesh, with a place in the crowd.
    bool isOnNavMesh() const { return agent_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshAgent>& type);

private:
    friend class NavigationSystem;
    NavAgentParams Params() const;
    void ParamsChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float angularSpeed_ = 120.0f;
    bool updateRotation_ = true;
    float baseOffset_ = 0.0f;
    int agent_ = -1;
    // Asked for before the agent had a place on the mesh; given to it as soon as it has one.
    bool pending_ = false;
    bool offMeshLogged_ = false;
    Vec3 pendingDestination_{0.0f};
    Vec3 written_{0.0f};  // the position last written to the transform
};

}  // namespace engine
