#pragma once

#include "engine/core/Object.h"
#include "game/Obstacles/MonsterObstacle.h"

namespace engine {
class NavMeshAgent;
}
class AINavmeshAgent;

// A monster that walks the navigation mesh, driven by one of the navigation behaviours, with its walk
// animation on while it moves.
class AgentMonsterObstacle : public MonsterObstacle {
public:
    static constexpr float WALK_SPEED = 0.1f;

    engine::Ref<AINavmeshAgent> aiNavmeshAgent;
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;

    static void Reflect(engine::TypeBuilder<AgentMonsterObstacle>& type);

protected:
    void Awake() override;
    void Update() override;
};
