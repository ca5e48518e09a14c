/*
 * Connects a component to its agent in the navigation system's crowd. The index agent_ decides
 * everything: while it is negative the component has no place on the mesh, setters only store, and
 * queries give resting values. Once it has a place, calls are passed to the crowd under that
 * index. A destination asked for too early is kept as pending.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/assets/FieldReader.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

ENGINE_COMPONENT(NavMeshAgent, 0);

// Settings only; the crowd index, the pending request and the last written position belong to the
// running agent and are left out.
void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& type) {
    DeclareFields(type, Field("speed", &NavMeshAgent::speed_), Field("acceleration", &NavMeshAgent::acceleration_),
                  Field("stoppingDistance", &NavMeshAgent::stoppingDistance_), Field("radius", &NavMeshAgent::radius_),
                  Field("height", &NavMeshAgent::height_), Field("angularSpeed", &NavMeshAgent::angularSpeed_),
                  Field("updateRotation", &NavMeshAgent::updateRotation_), Field("baseOffset", &NavMeshAgent::baseOffset_));
}

NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams p;
    p.speed = speed_;
    p.acceleration = acceleration_;
    p.stoppingDistance = stoppingDistance_;
    p.radius = radius_;
    p.height = height_;
    return p;
}

void NavMeshAgent::ParamsChanged() {
    // Without a place nothing is lost: the fields keep the new values, and Params() reads them
    // when it is called.
    if (agent_ >= 0) NavigationSystem::Get().crowd().SetParams(agent_, Params());
}

void NavMeshAgent::SetSpeed(float speed) {
    speed_ = speed;
    ParamsChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    acceleration_ = acceleration;
    ParamsChanged();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    stoppingDistance_ = distance;
    ParamsChanged();
}

void NavMeshAgent::SetRadius(float radius) {
    radius_ = radius;
    ParamsChanged();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    NavigationSystem& nav = NavigationSystem::Get();
    nav.EnsureBuilt();
    // Place reports its result through agent_, which is why the same test follows it.
    if (agent_ < 0) nav.Place(*this);
    if (agent_ < 0) {
        // No mesh under it yet: it sets off once it has one.
        pending_ = true;
        pendingDestination_ = target;
        // False here means not yet, and the request stays alive.
        return false;
    }
    // A new request replaces one still waiting, even if the crowd then refuses it.
    pending_ = false;
    return nav.crowd().SetDestination(agent_, target);
}

Vec3 NavMeshAgent::destination() const {
    if (agent_ < 0) return pending_ ? pendingDestination_ : Vec3(0.0f);
    return NavigationSystem::Get().crowd().destination(agent_);
}

float NavMeshAgent::remainingDistance() const {
    return agent_ >= 0 ? NavigationSystem::Get().crowd().remainingDistance(agent_) : 0.0f;
}

bool NavMeshAgent::RemainingDistanceAtMost(float distance) const {
    // The fallback compares the 0 that remainingDistance() would give, so both agree: a distance
    // of 0 is true and -1 is false.
    return agent_ >= 0 ? NavigationSystem::Get().crowd().RemainingDistanceAtMost(agent_, distance) : 0.0f <= distance;
}

Vec3 NavMeshAgent::velocity() const { return agent_ >= 0 ? NavigationSystem::Get().crowd().velocity(agent_) : Vec3(0.0f); }

bool NavMeshAgent::hasPath() const { return agent_ >= 0 && NavigationSystem::Get().crowd().hasPath(agent_); }

void NavMeshAgent::ResetPath() {
    // Otherwise a waiting destination could still set the agent off later.
    pending_ = false;
    if (agent_ >= 0) NavigationSystem::Get().crowd().ResetPath(agent_);
}

bool NavMeshAgent::Warp(Vec3 position) {
    NavigationSystem& nav = NavigationSystem::Get();
    if (agent_ < 0) nav.Place(*this);
    if (agent_ < 0 || !nav.crowd().Warp(agent_, position)) return false;
    // The crowd may have moved the point onto the mesh, so its answer is used, raised by the
    // offset: mesh height 1 with offset 0.5 puts the object at 1.5.
    written_ = nav.crowd().position(agent_) + Vec3(0, baseOffset_, 0);
    transform().SetPosition(written_);
    // Read back because going through the transform may round; written_ then equals what the
    // transform reports.
    written_ = transform().position();
    return true;
}

void NavMeshAgent::OnEnable() { NavigationSystem::Get().Register(*this); }

void NavMeshAgent::OnDisable() { NavigationSystem::Get().Unregister(*this); }

}  // namespace engine
