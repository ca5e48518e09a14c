#include "velkit/ZDConfig.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"

const std::string& ZDConfig::deviceKey() const { return engine::DeviceInfo::deviceUniqueIdentifier(); }

void ZDConfig::LogWarning(const std::string& msg) { engine::Log::Warning("[Velkit][CONFIG]" + msg); }

std::shared_ptr<ZDConfig> ZDConfig::Create() { return nullptr; }
