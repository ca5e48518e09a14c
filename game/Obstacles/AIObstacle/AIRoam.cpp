/*
 * Keeps an agent wandering without end. The routine polls the agent and, once it is within its
 * stopping distance, has ChangeDestination pick a new point around the centre, then waits for a
 * random time. Awake detaches the centre, so that the points stay around one place.
 */
#include "game/Obstacles/AIObstacle/AIRoam.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"

// Before the walking monsters, which start it at their creation.
ENGINE_COMPONENT(AIRoam, -1);

void AIRoam::Reflect(engine::TypeBuilder<AIRoam>& type) {
    type.DerivesFrom<AINavmeshAgent>();
    engine::DeclareFields(type, engine::Field("roamDelay", &AIRoam::roamDelay),
                          engine::Field("tRoamCenter", &AIRoam::tRoamCenter),
                          engine::Field("roamRadius", &AIRoam::roamRadius));
}

void AIRoam::Awake() {
    AINavmeshAgent::Awake();
    // The centre must stay where it was placed while the agent moves.
    if (engine::Transform* centre = tRoamCenter.Get()) centre->SetParent(transform().parent(), true);
}

void AIRoam::ChangeDestination() {
    engine::NavMeshAgent* agent = navMeshAgent.Get();
    const engine::Transform* centre = tRoamCenter.Get();
    if (!agent || !centre) return;
    // With a radius of 5 the candidate lies up to 5 units from the centre, also above or below it,
    // so it must be brought onto the mesh first.
    const engine::Vec3 p = centre->position() + engine::Random::insideUnitSphere() * roamRadius;
    engine::NavMeshHit hit;
    // Area mask 1: the first navigation area only.
    if (!engine::Navigation::SamplePosition(p, hit, roamRadius, 1)) return;
    agent->SetDestination(hit.position);
}

engine::Routine AIRoam::AIBehaviour() {
    for (;;) {
        engine::NavMeshAgent* agent = navMeshAgent.Get();
        if (agent && agent->RemainingDistanceAtMost(agent->stoppingDistance())) {
            ChangeDestination();
            // The wait runs from the choice of the destination, not from arrival; it also spaces
            // out the tries when no point was found.
            co_await engine::WaitForSeconds(engine::Random::Range(roamDelay.x, roamDelay.y));
        } else {
            // Without this yield the endless loop would never give control back.
            co_await engine::NextFrame();
        }
    }
}
