#include "game/DataAssets/Abilities/GliderAbility.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/physics/Physics.h"
#include "game/DataAssets/Abilities/AbilityMoves.h"
#include "game/DataAssets/Abilities/GravityKeeper.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"

ENGINE_DATA_ASSET(GliderAbility);

void GliderAbility::UseAbility(Kart& user) {
    AbilityMoves::PlayPower(user, animationPower);
    // Both steps are counted from the use.
    auto restore = std::make_shared<uint64_t>(0);
    user.InvokeCallback(delay, [this, &user, restore] { Glider(user, *restore); });
    user.InvokeCallback(duration, [this, restore] { EndGlider(*restore); });
}

void GliderAbility::Glider(Kart& user, uint64_t& restore) {
    if (CarControl* driving = user.kartController.Get()) driving->Boost(boostTime, boostModifier);
    _gravityBase = engine::Physics::gravity();
    engine::Physics::SetGravity(gravityValue);
    restore = GravityKeeper::Expect(user.gameObject(), _gravityBase);
    // Unlike the fly and jump hops, this one adds to the vertical velocity the kart already has.
    if (jumpHeight > 0) AbilityMoves::Hop(user, jumpHeight, jumpLenght);
}

void GliderAbility::EndGlider(uint64_t& restore) {
    // An end that comes before its glide began (a duration not above the delay) has nothing to undo;
    // writing the saved value then would put back whatever an earlier glide saved, or no gravity at all.
    if (restore == 0) return;
    engine::Physics::SetGravity(_gravityBase);
    GravityKeeper::Done(restore);
    restore = 0;
}
