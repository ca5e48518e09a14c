#include "game/Utils/ZdSceneManager.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "game/Menus/LoadingScreen.h"

ENGINE_COMPONENT(ZdSceneManager, 0);

void ZdSceneManager::Reflect(engine::TypeBuilder<ZdSceneManager>& type) {
    engine::DeclareFields(type, engine::Field("loadingScreen", &ZdSceneManager::loadingScreen),
                          engine::Field("defaultScene", &ZdSceneManager::defaultScene));
}

void ZdSceneManager::Start() {
    if (!defaultScene.empty()) LoadScene(defaultScene);
}

void ZdSceneManager::LoadScene(const std::string& sceneName) {
    Swap([sceneName] { return engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive); },
         "\"" + sceneName + "\"");
}

void ZdSceneManager::LoadScene(int sceneBuildIndex) {
    Swap([sceneBuildIndex] {
        return engine::SceneManager::LoadSceneAsync(sceneBuildIndex, engine::LoadSceneMode::Additive);
    },
         "of build index " + std::to_string(sceneBuildIndex));
}

void ZdSceneManager::Swap(LoadRequest request, std::string sceneLabel) {
    if (_isLoading) return;
    _isLoading = true;
    engine::Ref<ZdSceneManager> self(this);
    engine::Action<> afterShown = [self, request = std::move(request), sceneLabel = std::move(sceneLabel)] {
        ZdSceneManager* manager = self.Get();
        if (!manager) return;
        if (manager->currentScene.IsValid())
            manager->_UnloadScene([self, request, sceneLabel] {
                if (ZdSceneManager* m = self.Get()) m->_LoadScene(request, sceneLabel);
            });
        else
            manager->_LoadScene(request, sceneLabel);
    };
    if (LoadingScreen* screen = loadingScreen.Get())
        screen->Display(std::move(afterShown));
    else
        afterShown();
}

void ZdSceneManager::_UnloadScene(std::function<void()> loadScene) {
    std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(currentScene);
    unload->completed.AddListener([loadScene = std::move(loadScene)](engine::AsyncOperation&) { loadScene(); });
}

void ZdSceneManager::_LoadScene(const LoadRequest& request, const std::string& sceneLabel) {
    std::shared_ptr<engine::AsyncOperation> load = request();
    engine::Ref<ZdSceneManager> self(this);
    // The scene-loaded handling runs once for this load: the first scene loaded after the request is it,
    // since loads run in request order and this is the only one the swapper has asked for.
    auto listener = std::make_shared<engine::ListenerId>(0);
    *listener = engine::SceneManager::sceneLoaded().AddListener(
        [self, listener](engine::SceneHandle scene, engine::LoadSceneMode) {
            engine::SceneManager::sceneLoaded().RemoveListener(*listener);
            ZdSceneManager* manager = self.Get();
            if (!manager) return;
            manager->currentScene = scene;
            // Objects made later without a parent belong to the new scene and go with it. (Our renderer has
            // no light probes to recompute here.)
            engine::SceneManager::SetActiveScene(scene);
        });
    load->completed.AddListener([self, listener, sceneLabel](engine::AsyncOperation& op) {
        ZdSceneManager* manager = self.Get();
        if (op.failed()) {
            engine::SceneManager::sceneLoaded().RemoveListener(*listener);
            if (manager) manager->LoadFailed(sceneLabel, op.error());
            return;
        }
        if (!manager) return;
        CallAction();
        manager->InvokeCallback(LOADING_TIME_MIN, [self] {
            ZdSceneManager* m = self.Get();
            if (!m) return;
            if (LoadingScreen* screen = m->loadingScreen.Get()) screen->Hide();
            m->_isLoading = false;
        });
    });
}

void ZdSceneManager::LoadFailed(const std::string& sceneLabel, const std::string& error) {
    // Nothing would ever clear the guard or the cover: report the scene and give the game back.
    OnLoaded.Clear();
    _isLoading = false;
    // The scene before was unloaded first: without going home the player would be left with no scene.
    const bool wasHome = defaultScene.empty() || sceneLabel == "\"" + defaultScene + "\"";
    engine::Log::Error("[ZdSceneManager] cannot load the scene " + sceneLabel + ": " + error +
                       (wasHome ? "" : "; back to the home scene"));
    if (!wasHome && !currentScene.IsValid()) {
        LoadScene(defaultScene);
        return;
    }
    if (LoadingScreen* screen = loadingScreen.Get()) screen->Hide();
}

void ZdSceneManager::CallAction() {
    // Handlers added while it runs are dropped with it.
    engine::Action<> action = OnLoaded;
    if (action) action();
    OnLoaded.Clear();
}

namespace {
const bool reset [[maybe_unused]] = engine::ResetRegistry::Add([] { ZdSceneManager::OnLoaded.Clear(); });
}  // namespace
