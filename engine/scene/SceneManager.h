#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneHandle.h"
#include "engine/scene/SceneList.h"

namespace engine {

class EngineSystem;

enum class LoadSceneMode {
    // The other loaded scenes are unloaded first.
    Single,
    // The scene joins the loaded ones.
    Additive,
};

// Scenes by name or build index (the order of Scenes/scenes.json). Asynchronous loads and unloads run on
// a later frame than the request, in request order. A load makes every object of the scene, then runs
// their creation hooks by priority, then raises sceneLoaded, then completes the operation; the scene's
// start steps run on the next frame, together with those of objects made inside these notifications. A
// scene that is missing or has a fault completes with an error and loads nothing.
class SceneManager {
public:
    // The program's start-up: the first scene of the build is loaded by a start-up hook that runs after
    // the other start-up hooks, before the first frame.
    static void Start();

    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads now, inside the call (start-up, tools and tests); an invalid handle when it failed.
    static SceneHandle LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static SceneHandle LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys every object of the scene on a later frame, then raises sceneUnloaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(SceneHandle scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    // Objects made without a parent go to the active scene.
    static SceneHandle GetActiveScene();
    static bool SetActiveScene(SceneHandle scene);
    // The loaded scenes in load order (the scene of objects that survive scene changes is not one).
    static int sceneCount();
    static SceneHandle GetSceneAt(int index);
    static SceneHandle GetSceneByName(const std::string& name);
    static SceneHandle GetSceneByBuildIndex(int buildIndex);
    static int sceneCountInBuildSettings();
    // The build's scene list, read again when the assets directory changes.
    static const SceneList& buildList();

    static Event<SceneHandle, LoadSceneMode>& sceneLoaded();
    static Event<SceneHandle>& sceneUnloaded();

    // The part that runs the waiting requests in the frame.
    static EngineSystem& frameSystem();

private:
    struct Request;
    class System;
    static System& system();
    static void Run(Request& request);
    static void Enqueue(std::shared_ptr<Request> request);
    static SceneHandle Load(int buildIndex, const std::string& asked, LoadSceneMode mode, std::string& error);
};

}  // namespace engine
