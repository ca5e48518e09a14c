/*
 * Registers the ghost lap as a kind of data asset.
 */
#include "game/DataAssets/GhostData.h"

#include "engine/assets/DataAssetRegistry.h"

ENGINE_DATA_ASSET(GhostData);
