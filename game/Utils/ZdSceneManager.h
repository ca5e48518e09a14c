#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneHandle.h"
#include "game/ZDBehaviour.h"

class LoadingScreen;
namespace engine {
class AsyncOperation;
}

// Swaps the one content scene loaded beside the main scene (the home scene or a map scene) behind the
// loading screen: show the screen, unload the current scene, load the new one additively and make it
// active, run the one-shot OnLoaded action, and hide the screen a second later. One swap at a time: a
// request made during a swap is dropped.
class ZdSceneManager : public ZDBehaviour {
public:
    // Seconds between the end of a load and the start of the loading screen's fade-out.
    static constexpr float LOADING_TIME_MIN = 1;
    // Run once at the end of the next completed load, then cleared. Anyone may add to it.
    static inline engine::Action<> OnLoaded;

    engine::Ref<LoadingScreen> loadingScreen;
    // The home scene, loaded at start.
    std::string defaultScene;
    // The content scene loaded last; invalid until the first load completes.
    engine::SceneHandle currentScene;

    void LoadScene(const std::string& sceneName);
    void LoadScene(int sceneBuildIndex);

    bool isLoading() const { return _isLoading; }

    static void Reflect(engine::TypeBuilder<ZdSceneManager>& type);

protected:
    void Start() override;

private:
    // Starts the load of one scene, by name or build index.
    using LoadRequest = std::function<std::shared_ptr<engine::AsyncOperation>()>;

    void Swap(LoadRequest request, std::string sceneLabel);
    void _LoadScene(const LoadRequest& request, const std::string& sceneLabel);
    void _UnloadScene(std::function<void()> loadScene);
    void LoadFailed(const std::string& sceneLabel, const std::string& error);
    static void CallAction();

    bool _isLoading = false;
};
