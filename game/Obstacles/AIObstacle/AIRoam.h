#pragma once

#include "engine/core/Maths.h"
#include "game/Obstacles/AIObstacle/AINavmeshAgent.h"

namespace engine {
class Transform;
}

// Wanders to random reachable points around a fixed centre, pausing after each new destination.
class AIRoam : public AINavmeshAgent {
public:
    engine::Vec2 roamDelay{0.0f};  // shortest and longest wait, seconds
    engine::Ref<engine::Transform> tRoamCenter;
    float roamRadius = 0;

    void ChangeDestination();

    static void Reflect(engine::TypeBuilder<AIRoam>& type);

protected:
    void Awake() override;
    engine::Routine AIBehaviour() override;
};
