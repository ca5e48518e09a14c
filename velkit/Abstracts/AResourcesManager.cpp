/*
 * Holds the untemplated half of the resource loader: the templates in the header count what they
 * loaded, and the functions here turn the count and type into one log line and write it if its
 * category is on.
 */
#include "velkit/Abstracts/AResourcesManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDManager.h"

void AResourcesManager::UnloadUnusedAssets() { engine::Resources::UnloadUnusedAssets(); }

void AResourcesManager::DebugLog(const std::string& message) {
    const ZDManager* hub = ZDManager::instance();
    if (!hub || !hub->zdConfig || !HasFlag(hub->zdConfig->activeLogs, ZDLogCategories::VKResourceLoad)) return;
    engine::Log::Info("[Velkit - Ressource Loader] " + message);
}

std::string AResourcesManager::LoadLine(const std::string& path, size_t count, const std::string& typeName) {
    return "[" + path + "] : " + std::to_string(count) + " " + typeName + " load !";
}

std::string AResourcesManager::ShortTypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence the std::free deleter. If it fails, the
    // mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
