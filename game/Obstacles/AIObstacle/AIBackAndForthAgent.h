#pragma once

#include "engine/core/Maths.h"
#include "game/Obstacles/AIObstacle/AINavmeshAgent.h"

namespace engine {
class Transform;
}

// Shuttles between its starting point and a fixed destination.
class AIBackAndForthAgent : public AINavmeshAgent {
public:
    float movePausetime = 0;
    engine::Ref<engine::Transform> tDestination;
    engine::Vec3 _initialWorldPos{0.0f};

    // forth: to the destination; otherwise back to the starting point.
    void SwitchDestination(bool forth);

    static void Reflect(engine::TypeBuilder<AIBackAndForthAgent>& type);

protected:
    void Awake() override;
    engine::Routine AIBehaviour() override;
};
