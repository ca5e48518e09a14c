/*
 * Starts the assigned navigation behaviour when the monster awakes, then sets the walk animation
 * each frame from the agent's actual speed. The animator is the one MonsterObstacle finds in its
 * Start, so Update does nothing while it or the agent is missing.
 */
#include "game/Obstacles/AgentMonsterObstacle.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Obstacles/AIObstacle/AINavmeshAgent.h"

// After the movement behaviours (priority -1 and 0) have taken their agent and their starting point.
ENGINE_COMPONENT(AgentMonsterObstacle, 1);

void AgentMonsterObstacle::Reflect(engine::TypeBuilder<AgentMonsterObstacle>& type) {
    type.DerivesFrom<MonsterObstacle>();
    engine::DeclareFields(type, engine::Field("aiNavmeshAgent", &AgentMonsterObstacle::aiNavmeshAgent),
                          engine::Field("_navMeshAgent", &AgentMonsterObstacle::_navMeshAgent));
}

void AgentMonsterObstacle::Awake() {
    MonsterObstacle::Awake();
    _navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (AINavmeshAgent* ai = aiNavmeshAgent.Get()) ai->StartAI();
}

void AgentMonsterObstacle::Update() {
    engine::Animator* a = animator.Get();
    const engine::NavMeshAgent* agent = _navMeshAgent.Get();
    if (!a || !agent) return;
    // Only the length counts, not the direction: a velocity of (0.3, 0, 0.4) has speed 0.5 and
    // walks.
    a->SetBool("walk", glm::length(agent->velocity()) >= WALK_SPEED);
}
