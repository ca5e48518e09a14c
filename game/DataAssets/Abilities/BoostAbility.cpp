/*
 * Shakes the camera if a duration is set, then hands the boost to the kart's driving component,
 * whose override decides its effect.
 */
#include "game/DataAssets/Abilities/BoostAbility.h"

#include "engine/assets/DataAssetRegistry.h"
#include "game/Cam.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"

ENGINE_DATA_ASSET(BoostAbility);

void BoostAbility::UseAbility(Kart& user) {
    if (shakeDuration > 0)
        if (Cam* cam = user.cam()) cam->CamShake(shakeDuration, shakeStrength);
    if (CarControl* driving = user.kartController.Get()) driving->Boost(boostTime, boostModifier);
}
