#pragma once

#include "engine/assets/Asset.h"

namespace engine {

// The base of typed records kept as data files (*.asset.json) in the resource tree; each type is
// registered with DataAssetRegistry and lists its fields.
class DataAsset : public Asset {
public:
    ~DataAsset() override = default;
};

}  // namespace engine
