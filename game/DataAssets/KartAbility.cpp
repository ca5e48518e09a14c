#include "game/DataAssets/KartAbility.h"

#include "engine/assets/DataAssetRegistry.h"

// The base kind stands for abilities whose kind has no effect of its own yet.
ENGINE_DATA_ASSET(KartAbility);
