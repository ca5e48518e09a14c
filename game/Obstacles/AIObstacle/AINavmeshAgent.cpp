/*
 * Finds the nav mesh agent on waking and runs the AIBehaviour routine, by itself on enabling when
 * activeOnEnabled is set, or through StartAI.
 */
#include "game/Obstacles/AIObstacle/AINavmeshAgent.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

ENGINE_COMPONENT(AINavmeshAgent, 0);

void AINavmeshAgent::Reflect(engine::TypeBuilder<AINavmeshAgent>& type) {
    engine::DeclareFields(type, engine::Field("activeOnEnabled", &AINavmeshAgent::activeOnEnabled),
                          engine::Field("navMeshAgent", &AINavmeshAgent::navMeshAgent));
}

void AINavmeshAgent::Awake() {
    ZDBehaviour::Awake();
    // Overwrites the loaded field with the result of the search.
    navMeshAgent = GetComponentInChildren<engine::NavMeshAgent>();
}

void AINavmeshAgent::OnEnable() {
    if (activeOnEnabled) StartAI();
}

void AINavmeshAgent::StartAI() { StartRoutine(AIBehaviour()); }
