#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SystemTable.h"

namespace engine {

class Activation;
class BehaviourList;
class DestroyQueue;
class ObjectRegistry;
class StartQueue;

// The frame. `Frame(realDelta)` runs these steps in this order; the systems are registered once at start-up
// (FrameSystems::Register) and each phase calls them in the order of their slots (FrameSlot):
//
//  phase          slot        system             reads                               writes
//  -------------  ----------  -----------------  ----------------------------------  ------------------------------
//  time                       (runtime)          realDelta, time scale               Time: game and real time
//  frame begin    Input       InputSystem        SDL events, injected steps          Input, gesture host
//  frame begin    Script      ScriptRunner       script lines, widget tree           injected input, quit
//  frame begin    Net         HttpClient         sockets, real time                  finished HTTP requests
//  frame begin    Ui          UiSystem           pointer steps, layout               widget presses, clicks, focus
//  starts                     (runtime)          new components                      Start hooks (routines' first steps)
//  fixed steps                components         game time (fixed 0.02 s each)       FixedUpdate
//  fixed steps    Physics     PhysicsSystem      transforms of colliders and bodies  body transforms, contacts
//  update                     components         Time::deltaTime                     Update
//  update                     (scheduler)        game and real time                  routines, delayed calls
//  update         Scenes      SceneManager       load and unload requests            scenes, objects
//  update         Game        the game's         delta.game                          (the game's)
//  update         Services    stand-ins          real time                           queued service callbacks
//  update         Navigation  NavigationSystem   delta.game, agents, surfaces        agent transforms
//  update         Tweens      TweenSystem        delta.game, delta.real              tweened values
//  late update                components         Time::deltaTime                     LateUpdate
//  late update    Ui          UiSystem           rect transforms, screen size        layout, draw list
//  late update    Camera      CameraRig          delta.game, targets                 camera transform
//  late update    Audio       AudioSystem        delta.real, sources, listener       mixer output
//  render         Render      RenderSystem       renderers, camera, lights, UI       the window's frame
//  render         InputEnd    InputSystem        steps injected during the frame     Input's next frame
//  end of frame               (runtime)          destroy requests                    destroyed objects released
//
// The components' rows (FixedUpdate, Update, LateUpdate) walk only the components whose type declares the
// hook, in initialisation order, each run while it is started, enabled and on an active object.
// Fixed steps run from an accumulator of game time; inside them Time::deltaTime() reads the fixed step for
// the components' sake, while the systems are handed their delta.
//
// The engine's facade over its objects, scenes and systems, and the frame that drives them. Its pieces
// each do one job: the object registry owns the objects, the hierarchy links them, the activation runs
// Awake/OnEnable/OnDisable, the start queue runs Start, the behaviour list feeds the frame's component
// walks, the destroy queue destroys, the scene search finds, the system table orders the systems.
class Runtime {
public:
    static Runtime& Get();
    ~Runtime();

    // ---- objects
    GameObject& CreateGameObject(const std::string& name, Transform* parent);
    Component& AddComponent(GameObject& go, const TypeInfo& type, std::unique_ptr<Component> component);
    void SetActive(GameObject& go, bool active);
    void SetEnabled(Component& c, bool enabled);
    // Moves the transform's object under `parent` (or to the root of its scene); with `worldPositionStays`
    // the world pose is kept, otherwise the local one. Activity follows the new parent.
    void SetParent(Transform& transform, Transform* parent, bool worldPositionStays);
    // Destroys at the end of the frame.
    void Destroy(Object& object);
    void Destroy(Object* object) {
        if (object) Destroy(*object);
    }
    // Destroys now: hooks run and handles read null at once.
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(GameObject& go);

    // While a creation batch is open, new components wait; closing the outermost batch runs their Awake
    // (and OnEnable) in ascending priority, then creation order.
    void BeginCreationBatch();
    void EndCreationBatch();

    // First component of the type across loaded scenes in load order, objects depth-first in sibling order.
    Component* FindObjectOfType(const std::function<bool(Component&)>& match, bool includeInactive) const;
    // The same for a match that depends on the component's type alone (the same answer, found without the
    // walk while only one component of the matching types is there to find).
    Component* FindObjectOfTypeMatching(const std::function<bool(Component&)>& isOfType, bool includeInactive) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return ComponentAs<T>(
            FindObjectOfTypeMatching([](Component& c) { return ComponentAs<T>(&c) != nullptr; }, includeInactive));
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponent([&](Component& c) {
            if (auto* t = ComponentAs<T>(&c)) out.push_back(t);
        }, includeInactive);
        return out;
    }
    GameObject* Find(const std::string& name) const;  // active objects only
    void ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive) const;

    // ---- scenes
    // The scene that survives scene changes; it comes first in search order.
    Scene& persistentScene() { return *persistent_; }
    Scene& CreateScene(const std::string& name, int buildIndex);
    // Destroys every object of the scene now and removes it.
    void UnloadScene(Scene& scene);
    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    // Loaded scenes in load order, without the persistent one.
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* FindScene(const std::string& name) const;
    void MoveToScene(GameObject& go, Scene& scene);

    // ---- frame
    // Runs one frame that advances real time by `realDelta` seconds.
    void Frame(double realDelta);
    void SetPaused(bool paused);
    // Delivers the quit hooks, then destroys everything.
    void Quit();
    // Back to an empty world (tests): everything destroyed without hooks, time and routines reset.
    void Reset();

    Scheduler& scheduler() { return scheduler_; }

    void AddSystem(EngineSystem& system) { systems_.Add(system); }
    void RemoveSystem(EngineSystem& system) { systems_.Remove(system); }
    template <class T>
    T* FindSystem() const {
        return systems_.Find<T>();
    }

    size_t objectCount() const;

private:
    Runtime();

    // The scene a new or unparented object goes to: the active one, else the persistent one.
    Scene& DefaultScene() { return active_ ? *active_ : *persistent_; }
    void EndOfFrame();
    template <class F>
    void ForEachSystem(F&& f) {
        systems_.ForEach(f);
    }

    // The objects go last at exit, after the routines and scenes that may point at them.
    std::unique_ptr<ObjectRegistry> objects_;
    std::unique_ptr<BehaviourList> behaviours_;
    std::unique_ptr<StartQueue> starts_;
    std::unique_ptr<Activation> activation_;
    std::unique_ptr<DestroyQueue> destroyQueue_;
    int nextSceneHandle_ = 1;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> deadScenes_;
    Scene* active_ = nullptr;
    SystemTable systems_;
    Scheduler scheduler_;
    bool paused_ = false;
};

// Shorthands in the engine's usual spelling.
inline void Destroy(Object* object) { Runtime::Get().Destroy(object); }
inline void Destroy(Object& object) { Runtime::Get().Destroy(object); }
inline void DestroyImmediate(Object& object) { Runtime::Get().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject& go) { Runtime::Get().DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
