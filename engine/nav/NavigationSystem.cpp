/*
 * Keeps one navigation mesh and one crowd in step with the registered surfaces and agents. A
 * surface change only sets `dirty_`; the next EnsureBuilt takes the agents out, rebuilds the mesh
 * and attaches the crowd again, so several changes before it cost one build. An agent's `agent_`
 * is its index in the crowd, or -1 while it has no place there. Advance builds first, then places
 * or warps agents, and only then steps the crowd and copies its results to the transforms.
 */
#include "engine/nav/NavigationSystem.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {
namespace {
// Least capacity a crowd starts with: 3 agents give room for 8, while 20 agents give room for 20.
constexpr int kAgentsToStart = 8;
}  // namespace

NavigationSystem& NavigationSystem::Get() {
    static NavigationSystem system;
    return system;
}

void NavigationSystem::OnShutdown() {
    for (NavMeshAgent* a : agents_) a->agent_ = -1;
    agents_.clear();
    surfaces_.clear();
    crowd_.Detach();
    mesh_.Clear();
    dirty_ = false;
}

void NavigationSystem::Register(NavMeshSurface& surface) {
    if (std::find(surfaces_.begin(), surfaces_.end(), &surface) == surfaces_.end()) surfaces_.push_back(&surface);
    dirty_ = true;
}

void NavigationSystem::Unregister(NavMeshSurface& surface) {
    std::erase(surfaces_, &surface);
    dirty_ = true;
}

void NavigationSystem::Register(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    // While the mesh is dirty the coming rebuild places every registered agent, so a place on the
    // old mesh would be thrown away.
    if (!dirty_) Place(agent);
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
    if (agent.agent_ >= 0) crowd_.RemoveAgent(agent.agent_);
    agent.agent_ = -1;
}

void NavigationSystem::Place(NavMeshAgent& agent) {
    // Makes repeated calls harmless: AttachCrowd and Advance may both offer an agent that already
    // has its place.
    if (agent.agent_ >= 0 || !crowd_.mesh()) return;
    // The crowd works with the point on the ground, `baseOffset_` below the transform: a transform
    // at height 1.5 with an offset of 0.5 is added at height 1.
    agent.agent_ = crowd_.AddAgent(agent.transform().position() - Vec3(0, agent.baseOffset_, 0), agent.Params());
    // A refusal by a full crowd means a lack of room; any other refusal is treated as being off
    // the mesh. A full crowd of 8 is attached again with 16, and AttachCrowd calls back into Place
    // for every agent, so nothing is left to do here afterwards.
    if (agent.agent_ < 0 && crowd_.agentCount() == crowd_.capacity() && crowd_.capacity() < NavCrowd::kMaxAgents) {
        // No room: a crowd with twice the room takes every agent, this one too.
        TakeOutAgents();
        AttachCrowd(crowd_.capacity() * 2);
        return;
    }
    if (agent.agent_ < 0) {
        // It stays where it is; said once, not on every update it is tried again.
        if (!agent.offMeshLogged_)
            Log::Warning("[Nav] " + agent.gameObject().name() + " is off the navigation mesh and stays still");
        agent.offMeshLogged_ = true;
        return;
    }
    agent.offMeshLogged_ = false;
    // Without this the next Advance would take the agent for one moved by hand and warp it.
    agent.written_ = agent.transform().position();
    if (agent.pending_) {
        agent.pending_ = false;
        crowd_.SetDestination(agent.agent_, agent.pendingDestination_);
    }
}

void NavigationSystem::EnsureBuilt() {
    if (dirty_) Rebuild();
}

void NavigationSystem::TakeOutAgents() {
    for (NavMeshAgent* a : agents_) {
        // Only a destination still being walked to is saved; one already pending from an earlier
        // removal is left as it is.
        if (a->agent_ >= 0 && crowd_.hasPath(a->agent_)) {
            a->pending_ = true;
            a->pendingDestination_ = crowd_.destination(a->agent_);
        }
        a->agent_ = -1;
    }
}

void NavigationSystem::AttachCrowd(int capacity) {
    crowd_.Attach(mesh_, capacity);
    for (NavMeshAgent* a : agents_) Place(*a);
}

void NavigationSystem::Rebuild() {
    // Cleared before the work, so a build that fails is not tried again on every update, only
    // after the next change.
    dirty_ = false;
    // Destinations survive a rebuild; the agents walk on over the new mesh.
    TakeOutAgents();
    // The crowd is attached to `mesh_`, so it lets go before the mesh is emptied.
    crowd_.Detach();
    mesh_.Clear();
    if (surfaces_.empty()) return;
    // The first registered surface that names a baked mesh decides for the whole scene; the other
    // surfaces then add nothing.
    const auto baked = std::find_if(surfaces_.begin(), surfaces_.end(),
                                    [](const NavMeshSurface* s) { return !s->bakedMesh().empty(); });
    if (baked != surfaces_.end()) {
        const std::string& path = (*baked)->bakedMesh();
        const TextAsset* text = Resources::Load<TextAsset>(path);
        if (!text || !mesh_.Load(text->text())) {
            Log::Error("[Nav] the baked navigation mesh \"" + path + "\" cannot be read");
            return;
        }
    } else {
        NavMeshSource source;
        for (NavMeshSurface* s : surfaces_) s->Collect(source);
        // One mesh has one set of build settings, those of the surface registered first.
        if (!mesh_.Build(source, surfaces_.front()->settings())) {
            Log::Warning("[Nav] the scene has no walkable surface");
            return;
        }
    }
    // Room for the agents there are, and for a few more before the crowd must grow.
    AttachCrowd(std::max(kAgentsToStart, static_cast<int>(agents_.size())));
}

void NavigationSystem::OnUpdate(const FrameDelta& delta) { Advance(delta.game); }

void NavigationSystem::Advance(float dt) {
    EnsureBuilt();
    if (!crowd_.mesh()) return;
    for (NavMeshAgent* a : agents_) {
        if (a->agent_ < 0) {
            Place(*a);
            continue;
        }
        // Moved by hand since the last update: the agent goes there.
        const Vec3 now = a->transform().position();
        // `written_` is the position this system last gave the transform, so a larger difference
        // comes from elsewhere. The small tolerance keeps rounding from counting as a move.
        if (glm::length(now - a->written_) > 1e-4f) crowd_.Warp(a->agent_, now - Vec3(0, a->baseOffset_, 0));
    }
    // Also true for a NaN. With the game's time standing still, agents are still placed and warped
    // above, but none walks.
    if (!(dt > 0)) return;
    crowd_.Update(dt);
    for (NavMeshAgent* a : agents_) {
        if (a->agent_ < 0) continue;
        Transform& t = a->transform();
        t.SetPosition(crowd_.position(a->agent_) + Vec3(0, a->baseOffset_, 0));
        // Read back from the transform, so any rounding in storing the position is not mistaken
        // for a move by hand.
        a->written_ = t.position();
        const Vec3 v = crowd_.velocity(a->agent_);
        const Vec3 flat(v.x, 0, v.z);
        // Height is left out so that slopes do not tilt the agent, and an agent that is almost
        // still keeps its facing, as its direction would be mostly noise.
        if (a->updateRotation_ && glm::length(flat) > 0.1f) {
            const Quat target = math::LookRotation(flat, math::kUp);
            t.SetRotation(math::RotateTowards(t.rotation(), target, a->angularSpeed_ * dt));
        }
    }
}

}  // namespace engine
