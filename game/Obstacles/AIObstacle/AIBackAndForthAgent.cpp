/*
 * Sends a nav mesh agent back and forth between the place where it woke and tDestination. The
 * AIBehaviour routine, started by the base class, tests for arrival, and SwitchDestination gives
 * the agent its next target.
 */
#include "game/Obstacles/AIObstacle/AIBackAndForthAgent.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

ENGINE_COMPONENT(AIBackAndForthAgent, 0);

void AIBackAndForthAgent::Reflect(engine::TypeBuilder<AIBackAndForthAgent>& type) {
    type.DerivesFrom<AINavmeshAgent>();
    engine::DeclareFields(type, engine::Field("movePausetime", &AIBackAndForthAgent::movePausetime),
                          engine::Field("tDestination", &AIBackAndForthAgent::tDestination),
                          engine::Field("_initialWorldPos", &AIBackAndForthAgent::_initialWorldPos));
}

void AIBackAndForthAgent::Awake() {
    AINavmeshAgent::Awake();
    // Replaces whatever value the field was loaded with.
    _initialWorldPos = transform().position();
    // The far end must stay put while the agent moves.
    if (engine::Transform* destination = tDestination.Get()) destination->SetParent(transform().parent(), true);
}

void AIBackAndForthAgent::SwitchDestination(bool forth) {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent) return;
    if (forth) {
        if (const engine::Transform* destination = tDestination.Get()) agent->SetDestination(destination->position());
    } else {
        agent->SetDestination(_initialWorldPos);
    }
}

engine::Routine AIBackAndForthAgent::AIBehaviour() {
    // Starting with false sends the agent to its own starting point first, so the first trip out
    // follows one wait of movePausetime.
    bool forth = false;
    for (;;) {
        engine::NavMeshAgent* agent = navMeshAgent.Get();
        if (agent && agent->RemainingDistanceAtMost(agent->stoppingDistance())) {
            SwitchDestination(forth);
            co_await engine::WaitForSeconds(movePausetime);
            forth = !forth;
        } else {
            // Gives the frame back while the agent is missing or under way; without it this
            // endless loop would never let the game go on.
            co_await engine::NextFrame();
        }
    }
}
