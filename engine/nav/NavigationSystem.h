#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

// Builds the navigation mesh from the enabled surfaces when they change and moves the agents over it once
// a frame, after the components' Update and the routines.
class NavigationSystem : public EngineSystem {
public:
    static NavigationSystem& Get();

    FrameSlot slot() const override { return FrameSlot::Navigation; }
    void OnUpdate(const FrameDelta& delta) override;
    void OnShutdown() override;

    // Builds the mesh now if a surface changed since the last build.
    void EnsureBuilt();
    const NavMesh& mesh() const { return mesh_; }
    NavCrowd& crowd() { return crowd_; }
    // Moves every agent by `dt` seconds.
    void Advance(float dt);

    void Register(NavMeshSurface& surface);
    void Unregister(NavMeshSurface& surface);
    void MarkDirty() { dirty_ = true; }
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    // Gives the agent its place in the crowd (when the mesh has room for it there).
    void Place(NavMeshAgent& agent);

private:
    NavigationSystem() = default;
    void Rebuild();
    // Every agent leaves the crowd, its destination kept for when it is placed again.
    void TakeOutAgents();
    // A crowd with room for `capacity` agents on the current mesh, every agent placed in it.
    void AttachCrowd(int capacity);

    NavMesh mesh_;
    NavCrowd crowd_;
    bool dirty_ = false;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
