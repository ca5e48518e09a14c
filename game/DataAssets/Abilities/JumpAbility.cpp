/*
 * Plays the animation and, if asked, stops the kart at the use, then hops from a delayed step. The
 * stop happens at once, so the kart stands still from the use rather than from the hop.
 */
#include "game/DataAssets/Abilities/JumpAbility.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/DataAssets/Abilities/AbilityMoves.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"

ENGINE_DATA_ASSET(JumpAbility);

void JumpAbility::UseAbility(Kart& user) {
    _user = user;
    if (stopVelocity) {
        // The driving speed is held apart from the body's velocity, so both are cleared.
        if (CarControl* driving = user.kartController.Get()) driving->currentSpeed = 0;
        if (engine::Rigidbody* body = AbilityMoves::Body(user)) {
            body->SetVelocity(engine::Vec3(0.0f));
            body->SetAngularVelocity(engine::Vec3(0.0f));
        }
    }
    AbilityMoves::PlayPower(user, animationPower);
    // The step lives on the kart: it dies with it.
    user.InvokeCallback(delay, [this, &user] { Jump(user); });
}

void JumpAbility::Jump(Kart& user) {
    user.SoundJump();
    // The hop adds to the velocity, so a fall still under way would make it lower.
    AbilityMoves::CancelVerticalVelocity(user);
    if (Kart* kart = _user.Get()) AbilityMoves::Hop(*kart, jumpHeight, jumpLenght);
}
