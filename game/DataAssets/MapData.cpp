/*
 * Registers the description of a map as an asset kind.
 */
#include "game/DataAssets/MapData.h"

#include "engine/assets/DataAssetRegistry.h"

ENGINE_DATA_ASSET(MapData);
