/*
 * Registers the kart's display and unlock data as an asset kind.
 */
#include "game/DataAssets/KartCustomization.h"

#include "engine/assets/DataAssetRegistry.h"

ENGINE_DATA_ASSET(KartCustomization);
