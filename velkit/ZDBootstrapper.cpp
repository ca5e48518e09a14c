#include "velkit/ZDBootstrapper.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "velkit/ABTestingManager.h"
#include "velkit/AnalyticsManager.h"
#include "velkit/Mmp/MmpManager.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

namespace {
const bool registered [[maybe_unused]] =
    engine::Application::AddStartupHook(engine::kStartupBeforeScene, "ZDBootstrapper", &ZDBootstrapper::ExecuteZDManager);
}  // namespace

void ZDBootstrapper::ExecuteZDManager() {
    if (ZDManager::instance()) return;
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.BeginCreationBatch();
    engine::GameObject& go = engine::GameObject::Create("ZDManager");
    go.AddComponent<ZDManager>().zdConfig = std::make_shared<ZDConfig>();
    go.AddComponent<ZDDataManager>();
    go.AddComponent<ABTestingManager>();
    go.AddComponent<AnalyticsManager>();
    go.AddComponent<MmpManager>();
    runtime.EndCreationBatch();
    if (go.alive()) engine::DontDestroyOnLoad(go);
}
