#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine
class Kart;

// A loose block of snow: its colliders arm shortly after it starts, and it freezes where it first touches
// something.
class SnowBloc : public ZDBehaviour {
public:
    // Carried with the block; nothing reads them.
    float boostTime = 0.25f;
    float boostModifier = 3;
    float scaleBonus = 0.15f;
    float speedBonus = 0.15f;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<Kart> _kart;
    engine::Ref<engine::Collider> otherCollider;

    static constexpr float ARM_DELAY = 0.2f;

    static void Reflect(engine::TypeBuilder<SnowBloc>& type);

protected:
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void CollisionActivated();
};
