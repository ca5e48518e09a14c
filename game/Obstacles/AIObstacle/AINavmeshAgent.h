#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class NavMeshAgent;
}

// Moves its object over the navigation mesh through a navigation agent; subclasses give the movement
// routine. Each start (on enable when so set, or on request) runs one more independent routine.
class AINavmeshAgent : public ZDBehaviour {
public:
    bool activeOnEnabled = false;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;

    void StartAI();

    static void Reflect(engine::TypeBuilder<AINavmeshAgent>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    virtual engine::Routine AIBehaviour() = 0;
};
