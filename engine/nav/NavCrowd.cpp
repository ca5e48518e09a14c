#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

constexpr int kMaxCorners = 256;
// A straight path has at most one corner per polygon of its path and one more, so a path of this many
// polygons is straightened whole.
constexpr int kWholePath = kMaxCorners / 2;
// The straight path's last corner may be merged into the one before it within this distance.
constexpr float kCornerMerge = 1e-4f;

// `length` exceeds `distance` by more than rounding can account for.
bool Beyond(float length, float distance) { return length > distance + 1e-3f * (1 + distance); }

glm::vec3 ToVec(const float* p) { return glm::vec3(p[0], p[1], p[2]); }

dtCrowdAgentParams MakeParams(const NavAgentParams& p, const NavMesh& mesh) {
    dtCrowdAgentParams out{};
    // The mesh is eroded for its own agent radius; a crowd agent that claims more would not fit its corridors.
    out.radius = std::min(p.radius, mesh.settings().agentRadius);
    out.height = p.height;
    out.maxAcceleration = p.acceleration;
    out.maxSpeed = p.speed;
    out.collisionQueryRange = out.radius * 12.0f;
    out.pathOptimizationRange = out.radius * 30.0f;
    out.separationWeight = 0.0f;
    out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                      DT_CROWD_OBSTACLE_AVOIDANCE;
    out.obstacleAvoidanceType = 0;
    out.queryFilterType = 0;
    return out;
}

}  // namespace

NavCrowd::NavCrowd() = default;

NavCrowd::~NavCrowd() { Detach(); }

bool NavCrowd::Attach(const NavMesh& mesh, int capacity) {
    Detach();
    if (!mesh.valid()) return false;
    capacity = std::clamp(capacity, 1, kMaxAgents);
    crowd_ = dtAllocCrowd();
    const float maxRadius = std::max(mesh.settings().agentRadius, 0.5f) * 2.0f;
    if (!crowd_ || !crowd_->init(capacity, maxRadius, mesh.detourMesh())) {
        Detach();
        return false;
    }
    NavMesh::MakeFilter(*crowd_->getEditableFilter(0), NavMesh::kAllAreas);
    mesh_ = &mesh;
    agents_.assign(static_cast<size_t>(capacity), Agent{});
    usedEnd_ = 0;
    return true;
}

void NavCrowd::Detach() {
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_ = nullptr;
    agents_.clear();
    usedEnd_ = 0;
}

bool NavCrowd::valid(int agent) const {
    return crowd_ && agent >= 0 && agent < static_cast<int>(agents_.size()) && agents_[agent].used;
}

int NavCrowd::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    if (!crowd_) return -1;
    uint64_t ref = 0;
    glm::vec3 nearest;
    if (!mesh_->FindNearest(position, *crowd_->getFilter(0), ref, nearest)) return -1;
    const dtCrowdAgentParams p = MakeParams(params, *mesh_);
    const int idx = crowd_->addAgent(&nearest.x, &p);
    if (idx < 0) return -1;
    agents_[idx] = Agent{};
    agents_[idx].used = true;
    usedEnd_ = std::max(usedEnd_, idx + 1);
    agents_[idx].destination = nearest;
    agents_[idx].stoppingDistance = params.stoppingDistance;
    return idx;
}

void NavCrowd::RemoveAgent(int agent) {
    if (!valid(agent)) return;
    crowd_->removeAgent(agent);
    agents_[agent] = Agent{};
}

void NavCrowd::SetParams(int agent, const NavAgentParams& params) {
    if (!valid(agent)) return;
    const dtCrowdAgentParams p = MakeParams(params, *mesh_);
    crowd_->updateAgentParameters(agent, &p);
    agents_[agent].stoppingDistance = params.stoppingDistance;
}

bool NavCrowd::SetDestination(int agent, glm::vec3 target) {
    if (!valid(agent) || !std::isfinite(target.x + target.y + target.z)) return false;
    uint64_t ref = 0;
    glm::vec3 nearest;
    if (!mesh_->FindNearest(target, *crowd_->getFilter(0), ref, nearest)) return false;
    float length = 0;
    if (!mesh_->PathLength(position(agent), nearest, NavMesh::kAllAreas, length)) return false;
    if (!crowd_->requestMoveTarget(agent, static_cast<dtPolyRef>(ref), &nearest.x)) return false;
    Agent& a = agents_[agent];
    a.destination = nearest;
    SetRemaining(agent, length);
    a.moving = true;
    if (length <= std::max(a.stoppingDistance, kArrivalDistance)) Stop(agent);
    return true;
}

void NavCrowd::ResetPath(int agent) {
    if (!valid(agent)) return;
    crowd_->resetMoveTarget(agent);
    agents_[agent].moving = false;
    SetRemaining(agent, 0);
}

bool NavCrowd::Warp(int agent, glm::vec3 pos) {
    if (!valid(agent)) return false;
    uint64_t ref = 0;
    glm::vec3 nearest;
    if (!mesh_->FindNearest(pos, *crowd_->getFilter(0), ref, nearest)) return false;
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
    crowd_->resetMoveTarget(agent);
    ag->corridor.reset(static_cast<dtPolyRef>(ref), &nearest.x);
    ag->boundary.reset();
    dtVcopy(ag->npos, &nearest.x);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    agents_[agent].moving = false;
    SetRemaining(agent, 0);
    return true;
}

void NavCrowd::Stop(int agent) {
    Agent& a = agents_[agent];
    crowd_->resetMoveTarget(agent);
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    a.moving = false;
    // Arrived: the agent stands within its stopping distance of the destination.
    SetRemaining(agent, std::min(a.remaining, a.stoppingDistance));
}

void NavCrowd::SetRemaining(int agent, float distance) {
    Agent& a = agents_[agent];
    a.remaining = distance;
    a.unmeasured = false;
}

float NavCrowd::CorridorLength(int agent) const {
    const dtCrowdAgent* ag = crowd_->getAgent(agent);
    const dtPathCorridor& c = ag->corridor;
    if (c.getPathCount() == 0) return 0;
    float corners[kMaxCorners * 3];
    int ncorners = 0;
    if (dtStatusFailed(mesh_->query()->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(),
                                                        corners, nullptr, nullptr, &ncorners, kMaxCorners)))
        return glm::length(ToVec(c.getTarget()) - ToVec(ag->npos));
    float sum = 0;
    glm::vec3 prev = ToVec(ag->npos);
    for (int i = 0; i < ncorners; ++i) {
        const glm::vec3 p = ToVec(&corners[3 * i]);
        sum += glm::length(p - prev);
        prev = p;
    }
    return sum;
}

float NavCrowd::CorridorLengthAtLeast(int agent) const {
    // The measured length runs from the agent through the straight path's corners to its end, the target as
    // the last polygon holds it; or, when the path cannot be straightened, it is the line to the target.
    const dtCrowdAgent* ag = crowd_->getAgent(agent);
    const dtPathCorridor& c = ag->corridor;
    if (c.getPathCount() == 0 || c.getPathCount() > kWholePath) return 0;
    float end[3];
    if (dtStatusFailed(mesh_->query()->closestPointOnPolyBoundary(c.getLastPoly(), c.getTarget(), end))) return 0;
    const glm::vec3 from = ToVec(ag->npos);
    return std::min(glm::length(ToVec(end) - from) - kCornerMerge, glm::length(ToVec(c.getTarget()) - from));
}

void NavCrowd::Update(float dt) {
    // A crowd that never held an agent has nothing to plan or move (a removed agent may still have a path
    // request queued, which the update goes on with).
    if (!crowd_ || !(dt > 0) || usedEnd_ == 0) return;
    crowd_->update(dt, nullptr);
    for (int i = 0; i < usedEnd_; ++i) {
        Agent& a = agents_[i];
        if (!a.used || !a.moving) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(i);
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            // The path was lost (the mesh changed under it): nothing left to walk.
            Stop(i);
            SetRemaining(i, 0);
            continue;
        }
        // While the crowd is still planning, the distance planned at SetDestination stands.
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        const float arrival = std::max(a.stoppingDistance, kArrivalDistance);
        // Far from the destination, the path is measured only when asked for.
        if (const float atLeast = CorridorLengthAtLeast(i); Beyond(atLeast, arrival)) {
            a.unmeasured = true;
            a.remainingAtLeast = atLeast;
            continue;
        }
        SetRemaining(i, CorridorLength(i));
        if (a.remaining <= arrival) Stop(i);
    }
}

glm::vec3 NavCrowd::position(int agent) const {
    return valid(agent) ? ToVec(crowd_->getAgent(agent)->npos) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::velocity(int agent) const {
    return valid(agent) ? ToVec(crowd_->getAgent(agent)->vel) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::destination(int agent) const { return valid(agent) ? agents_[agent].destination : glm::vec3(0.0f); }

bool NavCrowd::hasPath(int agent) const { return valid(agent) && agents_[agent].moving; }

float NavCrowd::remainingDistance(int agent) const {
    if (!valid(agent)) return 0.0f;
    const Agent& a = agents_[agent];
    if (a.unmeasured) {
        a.remaining = CorridorLength(agent);
        a.unmeasured = false;
    }
    return a.remaining;
}

bool NavCrowd::RemainingDistanceAtMost(int agent, float distance) const {
    if (valid(agent) && agents_[agent].unmeasured && Beyond(agents_[agent].remainingAtLeast, distance)) return false;
    return remainingDistance(agent) <= distance;
}

int NavCrowd::agentCount() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const Agent& a) { return a.used; }));
}

}  // namespace engine
