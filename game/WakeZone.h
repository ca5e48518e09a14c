#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class GameObject;
}

// A trigger ahead of track pieces that play their sequence once from their start (a ramp that rises and
// sinks): the first time the player's kart enters it, it activates them, so they start as the kart comes.
class WakeZone : public ZDBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> pieces;

    static void Reflect(engine::TypeBuilder<WakeZone>& type);

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _woken = false;
};
