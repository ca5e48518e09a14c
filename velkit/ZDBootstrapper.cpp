/*
 * Registers a start-up hook, by initialising a file-level constant, that creates the persistent
 * hub before the first scene; a missing template ends it with an exception.
 */
#include "velkit/ZDBootstrapper.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ObjectTemplate.h"
#include "velkit/ZDManager.h"

namespace {
const bool registered [[maybe_unused]] =
    engine::Application::AddStartupHook(engine::kStartupBeforeScene, "ZDBootstrapper", &ZDBootstrapper::ExecuteZDManager);
}  // namespace

void ZDBootstrapper::ExecuteZDManager() {
    if (ZDManager::instance()) return;
    const engine::ObjectTemplate* hubTemplate = engine::Resources::Load<engine::ObjectTemplate>("ZDManager");
    if (!hubTemplate) throw std::runtime_error("[Velkit] the resource \"ZDManager\" is missing");
    engine::GameObject* hub = hubTemplate->Instantiate();
    // Only a copy still alive after instantiation is kept across scenes.
    if (hub && hub->alive()) engine::DontDestroyOnLoad(*hub);
}
