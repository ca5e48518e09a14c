/*
 * Loads and unloads scenes, either at once or from a queue emptied once a frame, and answers
 * questions about the loaded ones. The asynchronous calls put a request in the queue and the
 * immediate ones make it on the stack; both kinds end in Run, which does the work, raises an event
 * on success and completes the operation either way. A load goes from the build list to a checked
 * file, then to a new scene filled with objects. The queue, the events and the cached list live in
 * one static object that the methods share.
 */
#include "engine/scene/SceneManager.h"

#include <deque>
#include <optional>

#include "engine/assets/AssetsDirectory.h"
#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"

namespace engine {

struct SceneManager::Request {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    int64_t frame = 0;
    // Shared with the caller, who can go on holding it after the request itself is gone.
    std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
    // Loads: the scene asked for by name, or by build index when the name is empty.
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    // Unloads.
    SceneHandle scene;
};

// Runs the waiting requests once a frame, after the components' frame step.
class SceneManager::System final : public EngineSystem {
public:
    FrameSlot slot() const override { return FrameSlot::Scenes; }
    void OnUpdate(const FrameDelta&) override {
        // Requests made while these run (from their notifications) wait for the next frame.
        const int64_t frame = Time::frameCount();
        // Requests are queued in frame order, so the first one that is too new ends the loop. One
        // queued in frame 10 runs in frame 11, and one that its listeners add then is stamped 11
        // and stays.
        while (!queue.empty() && queue.front()->frame < frame) {
            // Taken off the queue before it runs, since listeners may add to the queue meanwhile;
            // the local pointer keeps the request alive.
            std::shared_ptr<Request> request = queue.front();
            queue.pop_front();
            SceneManager::Run(*request);
        }
    }
    // The object is static and outlives the shutdown, so it is emptied by hand. Requests still
    // waiting are dropped without completing their operations.
    void OnShutdown() override {
        queue.clear();
        loaded.RemoveAllListeners();
        unloaded.RemoveAllListeners();
    }

    std::deque<std::shared_ptr<Request>> queue;
    Event<SceneHandle, LoadSceneMode> loaded;
    Event<SceneHandle> unloaded;
    std::optional<SceneList> list;
    std::filesystem::path listDirectory;
};

SceneManager::System& SceneManager::system() {
    static System system;
    return system;
}

EngineSystem& SceneManager::frameSystem() { return system(); }

void SceneManager::Start() {
    // A second call must not add the hook again, or the first scene would be loaded twice.
    static bool started = false;
    system();
    if (started) return;
    started = true;
    Application::AddStartupHook(kStartupLoadFirstScene, "load the first scene", [] {
        if (sceneCountInBuildSettings() == 0) {
            Log::Error("[SceneManager] The build has no scenes: nothing to load at start");
            return;
        }
        LoadScene(0, LoadSceneMode::Single);
    });
}

const SceneList& SceneManager::buildList() {
    System& state = system();
    const std::filesystem::path directory = AssetsDirectory::Scenes();
    // An empty list from a failed read is cached too, so the file is not read again until the
    // directory changes. The new list replaces the old in place, which ends the life of entries
    // taken from it.
    if (!state.list || state.listDirectory != directory) {
        state.list = SceneList::Read(directory);
        state.listDirectory = directory;
    }
    return *state.list;
}

int SceneManager::sceneCountInBuildSettings() { return buildList().count(); }

Event<SceneHandle, LoadSceneMode>& SceneManager::sceneLoaded() { return system().loaded; }
Event<SceneHandle>& SceneManager::sceneUnloaded() { return system().unloaded; }

void SceneManager::Enqueue(std::shared_ptr<Request> request) {
    request->frame = Time::frameCount();
    system().queue.push_back(std::move(request));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto request = std::make_shared<Request>();
    request->name = name;
    request->mode = mode;
    Enqueue(request);
    return request->operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto request = std::make_shared<Request>();
    request->buildIndex = buildIndex;
    request->mode = mode;
    Enqueue(request);
    return request->operation;
}

SceneHandle SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // No queue is involved, so this runs ahead of requests already waiting, and the operation is
    // complete when Run returns.
    Request request;
    request.name = name;
    request.mode = mode;
    Run(request);
    return request.operation->scene();
}

SceneHandle SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    Request request;
    request.buildIndex = buildIndex;
    request.mode = mode;
    Run(request);
    return request.operation->scene();
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(SceneHandle scene) {
    auto request = std::make_shared<Request>();
    request->kind = Request::Kind::Unload;
    request->scene = std::move(scene);
    Enqueue(request);
    return request->operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    // The name is looked up now, not when the request runs. If no such scene is loaded yet, the
    // request carries an invalid handle and completes with an error.
    return UnloadSceneAsync(GetSceneByName(name));
}

void SceneManager::Run(Request& request) {
    if (request.kind == Request::Kind::Unload) {
        // Looked up only now, because an earlier request may have unloaded the scene since this
        // one was queued.
        Scene* scene = request.scene.Get();
        if (!scene || scene == &Runtime::Get().persistentScene()) {
            const std::string error = "Cannot unload scene '" + request.scene.name() + "': it is not loaded";
            Log::Error("[SceneManager] " + error);
            request.operation->Complete(request.scene, error);
            return;
        }
        Runtime::Get().UnloadScene(*scene);
        // The scene pointer is dead by now; listeners get the handle, which still has the name and
        // build index.
        system().unloaded.Invoke(request.scene);
        request.operation->Complete(request.scene, "");
        return;
    }

    const SceneList& list = buildList();
    // An empty name means the request is by index, shown in messages as "#3" for index 3. An empty
    // name passed by a caller therefore becomes index -1 and fails in Load, as does a name that is
    // not in the list.
    const std::string asked = request.name.empty() ? "#" + std::to_string(request.buildIndex) : request.name;
    const int buildIndex = request.name.empty() ? request.buildIndex : list.IndexOf(request.name);
    std::string error;
    SceneHandle scene = Load(buildIndex, asked, request.mode, error);
    if (!scene.IsValid()) {
        request.operation->Complete(SceneHandle(), error);
        return;
    }
    system().loaded.Invoke(scene, request.mode);
    request.operation->Complete(scene, "");
}

SceneHandle SceneManager::Load(int buildIndex, const std::string& asked, LoadSceneMode mode, std::string& error) {
    const SceneList& list = buildList();
    const SceneList::Entry* entry = list.At(buildIndex);
    if (!entry) {
        error = "Scene '" + asked + "' is not in the build list (" + (AssetsDirectory::Scenes() / "scenes.json").string() + ")";
        Log::Error("[SceneManager] " + error);
        return {};
    }
    // Read and checked before anything is unloaded or made.
    std::vector<std::string> errors;
    std::optional<SceneFile> file = SceneFile::Read(list.FileOf(buildIndex), "Scenes/" + entry->path + ".scene.json", errors);

    Runtime& runtime = Runtime::Get();
    // A file that could not be read leaves the loaded scenes as they were.
    if (file && mode == LoadSceneMode::Single) {
        // The list is looked at afresh each round, because unloading shrinks it and listeners may
        // change it. The handle is made before the unload, while the name can still be copied.
        while (!runtime.scenes().empty()) {
            const SceneHandle old(runtime.scenes().back().get());
            runtime.UnloadScene(*old.Get());
            system().unloaded.Invoke(old);
        }
    }
    if (file) {
        Scene& scene = runtime.CreateScene(entry->name, buildIndex);
        const size_t roots = SceneBuilder::Build(*file, {nullptr, &scene, {}, {}}, errors).size();
        // Success is judged by the error list, not by the root count, so a scene with no objects
        // loads normally.
        if (errors.empty()) {
            Log::Info("[SceneManager] Loaded scene '" + entry->name + "' (" + std::to_string(roots) + " root objects)");
            // An additive load becomes the active scene only when there is none.
            if (!runtime.activeScene() || mode == LoadSceneMode::Single) runtime.SetActiveScene(scene);
            return SceneHandle(&scene);
        }
        // Removes the partly built scene. In Single mode the earlier scenes are already unloaded
        // at this point and do not come back.
        runtime.UnloadScene(scene);
    }
    error = "Cannot load scene '" + entry->name + "'";
    for (const std::string& line : errors) error += "\n  " + line;
    Log::Error("[SceneManager] " + error);
    return {};
}

SceneHandle SceneManager::GetActiveScene() { return SceneHandle(Runtime::Get().activeScene()); }

bool SceneManager::SetActiveScene(SceneHandle handle) {
    Scene* scene = handle.Get();
    // The persistent scene can be reached through a handle but is refused here, as it is for
    // unloading.
    if (!scene || scene == &Runtime::Get().persistentScene()) return false;
    Runtime::Get().SetActiveScene(*scene);
    return true;
}

int SceneManager::sceneCount() { return static_cast<int>(Runtime::Get().scenes().size()); }

SceneHandle SceneManager::GetSceneAt(int index) {
    const auto& scenes = Runtime::Get().scenes();
    return index >= 0 && index < static_cast<int>(scenes.size()) ? SceneHandle(scenes[static_cast<size_t>(index)].get())
                                                                  : SceneHandle();
}

SceneHandle SceneManager::GetSceneByName(const std::string& name) { return SceneHandle(Runtime::Get().FindScene(name)); }

// Additive loads can bring in the same build index more than once; the first in the runtime's list
// is returned.
SceneHandle SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (const auto& scene : Runtime::Get().scenes())
        if (scene->buildIndex() == buildIndex) return SceneHandle(scene.get());
    return {};
}

}  // namespace engine
