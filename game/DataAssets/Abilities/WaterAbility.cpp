/*
 * A use books two steps on the kart, one to raise the water and one to lower it, and each step
 * starts a tween on the water body. The collider is on from the start of the rise to the end of
 * the descent. With a delay of 0.5 s and a duration of 5 s, the gravity returns at 0.8 s and the
 * collider goes off at 7 s.
 */
#include "game/DataAssets/Abilities/WaterAbility.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/DataAssets/Abilities/AbilityMoves.h"
#include "game/DataAssets/Abilities/GravityKeeper.h"
#include "game/Kart/Kart.h"
#include "game/Water.h"

ENGINE_DATA_ASSET(WaterAbility);

namespace {
// A water body without a collider is passed over silently.
void EnableCollider(::Water& water, bool enabled) {
    if (engine::Collider* collider = water.GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}
}  // namespace

void WaterAbility::UseAbility(Kart& user) {
    AbilityMoves::PlayPower(user, animationPower);
    ::Water* water = engine::FindObjectOfType<::Water>();
    if (!water) {
        // Every map that a kart with this ability races on is expected to have one.
        engine::Log::Warning("[Abilities] " + abilityName + ": no water body in the loaded scenes");
        return;
    }
    // Read before the rise moves the body: this is where the descent returns to.
    const engine::Vec3 waterBasePos = water->transform().position();
    // The steps run later, when the water may already be destroyed; the reference then gives null
    // and the step does nothing.
    const engine::Ref<::Water> body(water);
    user.InvokeCallback(delay, [&user, body] {
        if (::Water* w = body.Get()) Water(user, *w);
    });
    user.InvokeCallback(duration, [waterBasePos, body] {
        if (::Water* w = body.Get()) EndWater(waterBasePos, *w);
    });
}

void WaterAbility::Water(Kart& user, ::Water& water) {
    EnableCollider(water, true);
    const engine::Vec3 saved = engine::Physics::gravity();
    AbilityMoves::CancelVerticalVelocity(user);
    // With the vertical velocity cancelled just before, the kart neither falls nor keeps climbing
    // while the water comes up.
    engine::Physics::SetGravity(engine::Vec3(0.0f));
    // The rise belongs to the water body: its end is lost only with it.
    const uint64_t restore = GravityKeeper::Expect(water.gameObject(), saved);
    // The target is fixed from the kart's position at this moment and does not follow it: a kart
    // at height 10 brings the water to -5. The completion captures plain values, so it needs
    // neither the kart nor this asset.
    engine::Tweens::Move(water.transform(), user.transform().position() + kUnderKart, kRiseTime).OnComplete([saved, restore] {
        engine::Physics::SetGravity(saved);
        GravityKeeper::Done(restore);
    });
}

void WaterAbility::EndWater(engine::Vec3 waterBasePos, ::Water& water) {
    const engine::Ref<::Water> body(&water);
    // The collider goes off only once the descent has finished, so the water stays solid on its
    // way down.
    engine::Tweens::Move(water.transform(), waterBasePos, kDescentTime).OnComplete([body] {
        if (::Water* w = body.Get()) EnableCollider(*w, false);
    });
}
