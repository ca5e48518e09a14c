/*
 * Forwards object, scene and search requests to the pieces it owns and drives them once a frame.
 * Frame advances the clock first, since the hooks, routines and systems it then calls read it, and
 * finishes in EndOfFrame. Destruction has two stages: objects and scenes go out of use when
 * destroyed or unloaded, but are released only in EndOfFrame, so code still running in the frame
 * does not lose them underfoot. Quit ends the world with hooks, while Reset clears the pieces
 * directly.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Activation.h"
#include "engine/core/BehaviourList.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/DestroyQueue.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneSearch.h"
#include "engine/core/StartQueue.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

// scheduler_ is declared after these members and so is not yet constructed when Activation and
// DestroyQueue receive it: their constructors may keep the reference but must not use it. The
// persistent scene takes handle 0; CreateScene counts up from 1.
Runtime::Runtime()
    : objects_(std::make_unique<ObjectRegistry>()),
      behaviours_(std::make_unique<BehaviourList>()),
      starts_(std::make_unique<StartQueue>()),
      activation_(std::make_unique<Activation>(*behaviours_, *starts_, scheduler_)),
      destroyQueue_(std::make_unique<DestroyQueue>(*objects_, scheduler_)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, 0)) {
    // The handle table must outlive the runtime's own objects at exit.
    (void)ObjectTable::Find(ObjectId{});
}

Runtime::~Runtime() = default;

// ---------------------------------------------------------------- objects

GameObject& Runtime::CreateGameObject(const std::string& name, Transform* parent) {
    GameObject& go = objects_->Create(name);
    // A dead parent counts as none, so the object becomes a root of the default scene.
    if (parent && !parent->alive()) parent = nullptr;
    Hierarchy::Place(go, parent, DefaultScene());
    go.SetActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true, LifecycleKey{});
    return go;
}

// `component` must not be null. The reference is taken before ownership moves into the object, and
// activation comes last because it may run Awake, which can already look the component up through
// its object or the index.
Component& Runtime::AddComponent(GameObject& go, const TypeInfo& type, std::unique_ptr<Component> component) {
    Component& c = *component;
    const LifecycleKey key;
    c.Bind(go, type, objects_->NextCreationOrder(), key);
    go.AttachComponent(std::move(component), key);
    ComponentIndex::Add(c, type);
    activation_->Added(c);
    return c;
}

void Runtime::BeginCreationBatch() { activation_->BeginBatch(); }

void Runtime::EndCreationBatch() { activation_->EndBatch(); }

void Runtime::SetEnabled(Component& c, bool enabled) { activation_->SetEnabled(c, enabled); }

void Runtime::SetActive(GameObject& go, bool active) { activation_->SetActive(go, active); }

void Runtime::SetParent(Transform& transform, Transform* parent, bool worldPositionStays) {
    if (parent == transform.parent()) return;
    GameObject& go = transform.gameObject();
    if (parent && parent->IsChildOf(transform)) {
        Log::Error("SetParent: '" + go.name() + "' cannot become a child of its own descendant");
        return;
    }
    // Pose and activity are read before the link changes, since a new parent can alter both:
    // SettleUnderNewParent needs the old pose, and AfterReparent is told the old activity.
    const Transform::WorldPose world = transform.worldPose();
    const bool wasActive = go.activeInHierarchy();
    Hierarchy::Reparent(go, parent, DefaultScene());
    transform.SettleUnderNewParent(world, worldPositionStays, LifecycleKey{});
    activation_->AfterReparent(go, wasActive);
}

void Runtime::DontDestroyOnLoad(GameObject& go) {
    if (go.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + go.name() + "'");
        return;
    }
    MoveToScene(go, *persistent_);
}

void Runtime::MoveToScene(GameObject& go, Scene& scene) { Hierarchy::MoveToScene(go, scene); }

size_t Runtime::objectCount() const { return objects_->count(); }

// ---------------------------------------------------------------- destruction

void Runtime::Destroy(Object& object) { destroyQueue_->Request(object); }

void Runtime::DestroyImmediate(Object& object) { destroyQueue_->DestroyNow(object); }

// ---------------------------------------------------------------- search

void Runtime::ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive) const {
    SceneSearch(*persistent_, scenes_).ForEachComponent(fn, includeInactive);
}

Component* Runtime::FindObjectOfType(const std::function<bool(Component&)>& match, bool includeInactive) const {
    return SceneSearch(*persistent_, scenes_).FindComponent(match, includeInactive);
}

Component* Runtime::FindObjectOfTypeMatching(const std::function<bool(Component&)>& isOfType, bool includeInactive) const {
    return SceneSearch(*persistent_, scenes_).FindComponentOfType(isOfType, includeInactive);
}

GameObject* Runtime::Find(const std::string& name) const { return SceneSearch(*persistent_, scenes_).FindObject(name); }

// ---------------------------------------------------------------- scenes

Scene& Runtime::CreateScene(const std::string& name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex, nextSceneHandle_++));
    return *scenes_.back();
}

void Runtime::UnloadScene(Scene& scene) {
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(scene); });
    // Copied as handles because destroying a root alters the scene's own list, and a hook may
    // destroy a later root first; its handle then reads null and is skipped.
    std::vector<Ref<GameObject>> roots(scene.rootObjects().begin(), scene.rootObjects().end());
    for (auto& ref : roots)
        if (GameObject* go = ref.Get()) destroyQueue_->DestroyObjectNow(*go);
    scene.MarkUnloaded(LifecycleKey{});
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    // Falls back to the earliest loaded scene, or to none, in which case DefaultScene gives the
    // persistent one.
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    deadScenes_.push_back(std::move(owned));
}

Scene* Runtime::FindScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

// ---------------------------------------------------------------- frame

void Runtime::Frame(double realDelta) {
    Time::State& t = Time::state();
    ++t.frameCount;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    // The cap applies before the scale and to game time only: with a time scale of 2 a capped
    // frame advances game time by twice the cap, while unscaledTime takes the whole delta.
    t.deltaTime = std::min(realDelta, Time::kMaximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    ForEachSystem([&](EngineSystem& s) { s.OnFrameBegin(); });
    behaviours_->Merge();
    starts_->Run();
    behaviours_->Merge();

    t.accumulator += t.deltaTime;
    const double fixed = Time::kFixedDeltaTime;
    // Game time left over carries into the next frame: with the 0.02 s step, 0.05 in the
    // accumulator runs two steps and leaves 0.01. The 1e-9 margin lets a sum that rounding left
    // just short of a step still count as one.
    while (t.accumulator >= fixed - 1e-9) {
        t.accumulator -= fixed;
        t.fixedTime += fixed;
        t.inFixedStep = true;
        behaviours_->ForEachRunnable(FrameHook::FixedUpdate, [](Component& c) { DispatchHook(c.type().name, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(Time::kFixedDeltaTime); });
        t.inFixedStep = false;
    }

    const FrameDelta delta{static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime)};
    behaviours_->ForEachRunnable(FrameHook::Update, [](Component& c) { DispatchHook(c.type().name, "Update", [&] { c.Update(); }); });
    // Routines resume after the Update hooks and before the systems' OnUpdate. One started in
    // Update has had its first step already and is not resumed again this frame.
    scheduler_.Tick();
    ForEachSystem([&](EngineSystem& s) { s.OnUpdate(delta); });
    behaviours_->ForEachRunnable(FrameHook::LateUpdate, [](Component& c) { DispatchHook(c.type().name, "LateUpdate", [&] { c.LateUpdate(); }); });
    ForEachSystem([&](EngineSystem& s) { s.OnLateUpdate(delta); });
    ForEachSystem([&](EngineSystem& s) { s.OnRender(); });

    EndOfFrame();
}

void Runtime::EndOfFrame() {
    destroyQueue_->Flush();
    // Only what was destroyed lies in the graveyard: the lists need sweeping only then.
    if (objects_->hasBuried()) behaviours_->Sweep();
    // Released only after the sweep, so the lists drop their pointers to dead components before
    // the memory goes.
    objects_->EmptyGraveyard();
    deadScenes_.clear();
}

void Runtime::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    behaviours_->ForEachAwoken(FrameHook::ApplicationPause,
        [&](Component& c) { DispatchHook(c.type().name, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
    ForEachSystem([&](EngineSystem& s) { s.OnPause(paused); });
}

void Runtime::Quit() {
    behaviours_->ForEachAwoken(FrameHook::ApplicationQuit,
        [](Component& c) { DispatchHook(c.type().name, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    // Listed only now, so objects that the scenes' destroy hooks left in the persistent scene are
    // included.
    std::vector<Ref<GameObject>> persistentRoots(persistent_->rootObjects().begin(), persistent_->rootObjects().end());
    for (auto& ref : persistentRoots)
        if (GameObject* go = ref.Get()) destroyQueue_->DestroyObjectNow(*go);
    ForEachSystem([&](EngineSystem& s) { s.OnShutdown(); });
    EndOfFrame();
}

void Runtime::Reset() {
    ForEachSystem([&](EngineSystem& s) { s.OnShutdown(); });
    // Destroying a suspended routine runs the destructors of its locals, so routines go while the
    // objects those may refer to still exist.
    scheduler_.Clear();
    objects_->Clear();
    behaviours_->Clear();
    starts_->Clear();
    activation_->Clear();
    destroyQueue_->Clear();
    scenes_.clear();
    deadScenes_.clear();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, 0);
    active_ = nullptr;
    paused_ = false;
    Time::state() = Time::State{};
    ResetRegistry::RunAll();
}

}  // namespace engine
