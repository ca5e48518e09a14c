#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

class dtCrowd;

namespace engine {

class NavMesh;

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
};

// The agents walking on one navigation mesh: path finding, path following and local avoidance. Agents are
// addressed by the index that AddAgent returns.
class NavCrowd {
public:
    // The most agents a crowd is made for; a crowd's cost each update grows with the agents it is made for.
    static constexpr int kMaxAgents = 128;
    // An agent this close to its destination has arrived, whatever its stopping distance.
    static constexpr float kArrivalDistance = 0.05f;

    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Binds the crowd to `mesh` (which must outlive it or be detached), with room for `capacity` agents (at
    // most kMaxAgents); every agent is dropped.
    bool Attach(const NavMesh& mesh, int capacity = kMaxAgents);
    void Detach();
    const NavMesh* mesh() const { return mesh_; }

    int capacity() const { return static_cast<int>(agents_.size()); }
    // A new agent at the mesh point nearest to `position`; -1 when there is none close by or no room.
    int AddAgent(glm::vec3 position, const NavAgentParams& params);
    void RemoveAgent(int agent);
    bool valid(int agent) const;
    void SetParams(int agent, const NavAgentParams& params);
    // Sets the target and plans the path at once, so the remaining distance is right straight away; false
    // (and nothing changed) when the target is off the mesh or unreachable.
    bool SetDestination(int agent, glm::vec3 target);
    // Drops the path; the agent stops where it is.
    void ResetPath(int agent);
    // Moves the agent to the mesh point nearest to `position` without walking; the path is dropped.
    bool Warp(int agent, glm::vec3 position);

    void Update(float dt);

    glm::vec3 position(int agent) const;
    glm::vec3 velocity(int agent) const;
    glm::vec3 destination(int agent) const;
    bool hasPath(int agent) const;
    // Along the path to the destination; 0 before any path.
    float remainingDistance(int agent) const;
    // remainingDistance(agent) <= distance; while the path is plainly longer, without measuring it.
    bool RemainingDistanceAtMost(int agent, float distance) const;
    int agentCount() const;

private:
    struct Agent {
        bool used = false;
        bool moving = false;
        glm::vec3 destination{0.0f};
        // While the agent is far from its destination the update leaves the path unmeasured, and keeps only
        // what it is at least; it is measured when read.
        mutable float remaining = 0.0f;
        mutable bool unmeasured = false;
        float remainingAtLeast = 0.0f;
        float stoppingDistance = 0.0f;
    };
    float CorridorLength(int agent) const;
    // No more than CorridorLength(agent), for a path short enough to be straightened whole.
    float CorridorLengthAtLeast(int agent) const;
    void SetRemaining(int agent, float distance);
    void Stop(int agent);

    const NavMesh* mesh_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<Agent> agents_;
    int usedEnd_ = 0;  // past the highest index an agent has held since the crowd was attached
};

}  // namespace engine
