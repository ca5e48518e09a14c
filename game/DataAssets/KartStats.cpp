/*
 * Registers the kart's driver and driving statistics as an asset kind.
 */
#include "game/DataAssets/KartStats.h"

#include "engine/assets/DataAssetRegistry.h"

ENGINE_DATA_ASSET(KartStats);
