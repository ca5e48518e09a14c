/*
 * One use becomes a chain of delayed steps on the kart: a step hops and books the next while hops
 * remain, and a last step without a hop puts the gravity back. With 3 hops 0.25 s apart, that last
 * step comes 0.75 s after the first hop.
 */
#include "game/DataAssets/Abilities/FlyAbility.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/physics/Physics.h"
#include "game/DataAssets/Abilities/AbilityMoves.h"
#include "game/DataAssets/Abilities/GravityKeeper.h"
#include "game/Kart/Kart.h"

ENGINE_DATA_ASSET(FlyAbility);

void FlyAbility::UseAbility(Kart& user) {
    _gravityBase = engine::Physics::gravity();
    _jumps = jumpNb;
    _user = user;
    AbilityMoves::PlayPower(user, animationPower);
    user.InvokeCallback(delayStart, [this, &user] { StartFly(user, 0); });
}

void FlyAbility::StartFly(Kart& user, uint64_t restore) {
    AbilityMoves::CancelVerticalVelocity(user);
    if (lowGravity) {
        // Divides the gravity saved at the use, not the current one, so repeated steps do not
        // compound: -75 gives -15 at every hop.
        engine::Physics::SetGravity(_gravityBase / 5.0f);
        if (restore == 0) restore = GravityKeeper::Expect(user.gameObject(), _gravityBase);
    }
    if (_jumps >= 1) {
        Jump();
        user.InvokeCallback(delayBetweenJump, [this, &user, restore] { StartFly(user, restore); });
    } else if (lowGravity) {
        engine::Physics::SetGravity(_gravityBase);
        GravityKeeper::Done(restore);
    }
    --_jumps;
}

void FlyAbility::Jump() {
    Kart* kart = _user.Get();
    if (!kart) return;
    AbilityMoves::CancelVerticalVelocity(*kart);
    AbilityMoves::Hop(*kart, jumpHeight, jumpLenght);
}
