#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class ObjectTemplate;
}
class Kart;

// A thrown teleport item: the player's kart jumps to wherever the item first hits something; an item that
// hits nothing goes after 4 seconds.
class MagicTp : public ZDBehaviour {
public:
    static constexpr float kLifeTime = 4;

    const engine::ObjectTemplate* fxPuff = nullptr;  // made where the item teleports the kart

    // Switches on the colliders of the item's object and of its first child.
    void CollisionActivated();
    void Teleportation();
    void Destroy();

    static void Reflect(engine::TypeBuilder<MagicTp>& type);

protected:
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<Kart> _kart;
    // Its two colliders may both touch down in one physics step, before the item is gone.
    bool _used = false;
};
