#include "velkit/ZDConfig.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"

ENGINE_DATA_ASSET(ZDConfig);

const std::string& ZDConfig::deviceKey() const { return engine::DeviceInfo::deviceUniqueIdentifier(); }

void ZDConfig::LogWarning(const std::string& msg) { engine::Log::Warning("[Velkit][CONFIG]" + msg); }

std::shared_ptr<ZDConfig> ZDConfig::Create() { return engine::Resources::LoadShared<ZDConfig>("ZDConfigData"); }
