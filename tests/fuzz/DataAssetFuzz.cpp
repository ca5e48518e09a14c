// Data asset files (*.asset.json): any registered type, every field read, assets named in fields loaded
// from the committed tree.
#include "engine/assets/DataAssetRegistry.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

KARTRACE_FUZZ_TARGET(data_asset) {
    fuzz::AssetsScope assets(fuzz::SourceAssets());
    const auto file = fuzz::WriteScratch("Fuzz.asset.json", bytes);
    std::string error;
    const auto asset = engine::DataAssetRegistry::ReadFile(file, error);
    fuzz::Require(asset ? error.empty() : !error.empty(), "a data file loads, or says why not");
}
