#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneSearch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Creation and start run in ascending initialisation priority, then creation order.
bool InitOrder(const Component* a, const Component* b) {
    return a->priority() != b->priority() ? a->priority() < b->priority() : a->creationOrder() < b->creationOrder();
}

void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

Runtime::Runtime() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, 0)) {
    // The handle table must outlive the runtime's own objects at exit.
    (void)ObjectTable::Find(ObjectId{});
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::CreateGameObject(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject& go = *owned;
    go.name_ = name;
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = &go;
    transform->type_ = &TypeRegistry::Of<Transform>();
    transform->isTransform_ = true;
    transform->awoken_ = true;
    transform->started_ = true;
    transform->seq_ = ++nextSeq_;
    go.transform_ = transform.get();
    go.components_.push_back(std::move(transform));
    go.poolIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent && parent->alive()) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        go.scene_ = parent->gameObject().scene_;
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        AttachToScene(go, active_ ? *active_ : *persistent_);
        go.activeInHierarchy_ = true;
    }
    return go;
}

Component& Runtime::AddComponent(GameObject& go, const TypeInfo& type, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = &go;
    c.type_ = &type;
    c.priority_ = type.priority;
    c.seq_ = ++nextSeq_;
    go.components_.push_back(std::move(component));
    if (batchDepth_ > 0)
        batchPending_.push_back(Ref<Component>(&c));
    else if (go.activeInHierarchy_)
        Awaken(c);
    return c;
}

void Runtime::Awaken(Component& c) {
    if (c.awoken_ || !c.alive() || c.destroying_) return;
    c.awoken_ = true;
    newBehaviours_.push_back(&c);
    pendingStarts_.push_back(Ref<Component>(&c));
    DispatchHook(c.type_->name, "Awake", [&] { c.Awake(); });
    if (c.alive() && !c.destroying_ && c.enabled_ && c.gameObject_->activeInHierarchy_) CallEnable(c);
}

void Runtime::CallEnable(Component& c) { DispatchHook(c.type_->name, "OnEnable", [&] { c.OnEnable(); }); }

void Runtime::CallDisable(Component& c) { DispatchHook(c.type_->name, "OnDisable", [&] { c.OnDisable(); }); }

void Runtime::BeginCreationBatch() { ++batchDepth_; }

void Runtime::EndCreationBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Ref<Component>> pending;
    pending.swap(batchPending_);
    std::vector<Component*> order;
    order.reserve(pending.size());
    for (auto& ref : pending)
        if (Component* c = ref.Get()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), InitOrder);
    std::vector<Ref<Component>> refs(order.begin(), order.end());
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (c && !c->awoken_ && c->gameObject_->activeInHierarchy_) Awaken(*c);
    }
}

void Runtime::SetEnabled(Component& c, bool enabled) {
    if (c.isTransform_ || c.enabled_ == enabled || !c.alive()) return;
    c.enabled_ = enabled;
    if (!c.awoken_ || !c.gameObject_->activeInHierarchy_ || c.destroying_) return;
    if (enabled)
        CallEnable(c);
    else
        CallDisable(c);
}

void Runtime::SetActive(GameObject& go, bool active) {
    if (go.activeSelf_ == active || go.destroying_ || !go.alive()) return;
    go.activeSelf_ = active;
    Transform* parent = go.transform_->parent_;
    if (parent && !parent->gameObject().activeInHierarchy_) return;
    if (active)
        OnHierarchyActivated(go);
    else
        OnHierarchyDeactivated(go);
}

void Runtime::OnHierarchyActivated(GameObject& root) {
    std::vector<GameObject*> became;
    // Flags first, so every hook below sees the whole subtree active.
    auto mark = [&](auto& self, GameObject& go) -> void {
        if (!go.activeSelf_ || go.activeInHierarchy_) return;
        go.activeInHierarchy_ = true;
        became.push_back(&go);
        for (Transform* child : go.transform_->children_) self(self, child->gameObject());
    };
    mark(mark, root);
    std::vector<Component*> toAwake;
    std::vector<Ref<Component>> toEnable;
    for (GameObject* go : became)
        for (auto& c : go->components_) {
            if (c->isTransform_ || !c->alive()) continue;
            if (!c->awoken_) {
                if (batchDepth_ == 0) toAwake.push_back(c.get());
            } else if (c->enabled_) {
                toEnable.push_back(Ref<Component>(c.get()));
            }
        }
    std::stable_sort(toAwake.begin(), toAwake.end(), InitOrder);
    std::vector<Ref<Component>> awakeRefs(toAwake.begin(), toAwake.end());
    for (auto& ref : awakeRefs)
        if (Component* c = ref.Get(); c && c->gameObject_->activeInHierarchy_) Awaken(*c);
    for (auto& ref : toEnable)
        if (Component* c = ref.Get(); c && c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->destroying_)
            CallEnable(*c);
}

void Runtime::OnHierarchyDeactivated(GameObject& root) {
    std::vector<GameObject*> became;
    auto mark = [&](auto& self, GameObject& go) -> void {
        if (!go.activeInHierarchy_) return;
        go.activeInHierarchy_ = false;
        became.push_back(&go);
        for (Transform* child : go.transform_->children_) self(self, child->gameObject());
    };
    mark(mark, root);
    std::vector<Ref<Component>> toDisable;
    for (GameObject* go : became)
        for (auto& c : go->components_) {
            if (c->isTransform_) continue;
            scheduler_.OnOwnerDeactivated(c.get());
            if (c->awoken_ && c->enabled_ && c->alive() && !c->destroying_) toDisable.push_back(Ref<Component>(c.get()));
        }
    for (auto& ref : toDisable)
        if (Component* c = ref.Get()) CallDisable(*c);
}

bool Runtime::Reparent(GameObject& go, Transform* parent) {
    const bool wasActive = go.activeInHierarchy_;
    Scene* scene = go.scene_;
    DetachFromParentOrScene(go);
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        SetSceneRecursive(go, parent->gameObject().scene_);
    } else {
        AttachToScene(go, scene ? *scene : (active_ ? *active_ : *persistent_));
    }
    return wasActive;
}

void Runtime::AfterReparent(GameObject& go, bool wasActive) {
    Transform* parent = go.transform_->parent_;
    const bool nowActive = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (nowActive == wasActive) return;
    if (nowActive)
        OnHierarchyActivated(go);
    else
        OnHierarchyDeactivated(go);
}

void Runtime::SetSceneRecursive(GameObject& go, Scene* scene) {
    go.scene_ = scene;
    for (Transform* child : go.transform_->children_) SetSceneRecursive(child->gameObject(), scene);
}

void Runtime::DetachFromParentOrScene(GameObject& go) {
    Transform& t = *go.transform_;
    if (t.parent_) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent_ = nullptr;
    } else if (go.scene_) {
        auto& roots = go.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
    }
}

void Runtime::AttachToScene(GameObject& go, Scene& scene) {
    scene.roots_.push_back(&go);
    SetSceneRecursive(go, &scene);
}

void Runtime::DontDestroyOnLoad(GameObject& go) {
    if (go.transform_->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + go.name_ + "'");
        return;
    }
    MoveToScene(go, *persistent_);
}

void Runtime::MoveToScene(GameObject& go, Scene& scene) {
    if (go.transform_->parent_ || go.scene_ == &scene) return;
    DetachFromParentOrScene(go);
    AttachToScene(go, scene);
}

// ---------------------------------------------------------------- destruction

void Runtime::Destroy(Object& object) {
    if (!object.alive()) return;
    if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->isTransform_) {
            Log::Error("A Transform cannot be destroyed; destroy its object instead");
            return;
        }
        if (c->destroying_) return;
    } else if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroying_) return;
    }
    destroyQueue_.push_back(Ref<Object>(&object));
}

void Runtime::DestroyImmediate(Object& object) {
    if (!object.alive()) return;
    if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->isTransform_) {
            Log::Error("A Transform cannot be destroyed; destroy its object instead");
            return;
        }
        DestroyComponentNow(*c);
    } else if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*go);
    }
}

void Runtime::DestroyObjectNow(GameObject& root) {
    if (root.destroying_ || !root.alive()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Ref<Component>> toDisable;
    std::vector<Ref<Component>> toDestroy;
    for (GameObject* go : subtree) {
        go->destroying_ = true;
        const bool wasActive = go->activeInHierarchy_;
        go->activeInHierarchy_ = false;
        for (auto& c : go->components_) {
            if (c->isTransform_ || !c->alive() || c->destroying_) continue;
            if (wasActive && c->awoken_ && c->enabled_) toDisable.push_back(Ref<Component>(c.get()));
            if (c->awoken_) toDestroy.push_back(Ref<Component>(c.get()));
        }
    }
    for (auto& ref : toDisable)
        if (Component* c = ref.Get()) CallDisable(*c);
    for (auto& ref : toDestroy)
        if (Component* c = ref.Get(); c && !c->destroying_) {
            c->destroying_ = true;
            DispatchHook(c->type_->name, "OnDestroy", [&] { c->OnDestroy(); });
        }
    DetachFromParentOrScene(root);
    for (GameObject* go : subtree) {
        for (auto& c : go->components_) {
            scheduler_.OnOwnerDestroyed(c.get());
            c->destroying_ = true;
            c->Invalidate();
        }
        ReleaseObject(*go);
    }
}

void Runtime::ReleaseObject(GameObject& go) {
    go.Invalidate();
    const size_t index = go.poolIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->poolIndex_ = index;
    }
    objects_.pop_back();
    graveyard_.push_back(std::move(owned));
}

void Runtime::DestroyComponentNow(Component& c) {
    if (c.destroying_ || !c.alive()) return;
    c.destroying_ = true;
    GameObject& go = *c.gameObject_;
    if (c.awoken_ && c.enabled_ && go.activeInHierarchy_) CallDisable(c);
    if (c.awoken_) DispatchHook(c.type_->name, "OnDestroy", [&] { c.OnDestroy(); });
    scheduler_.OnOwnerDestroyed(&c);
    c.Invalidate();
    auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != go.components_.end()) {
        graveyard_.push_back(std::move(*it));
        go.components_.erase(it);
    }
}

void Runtime::ProcessDestroyQueue() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue_);
        for (auto& ref : queue)
            if (Object* o = ref.Get()) DestroyImmediate(*o);
    }
}

// ---------------------------------------------------------------- search

void Runtime::ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive) const {
    SceneSearch(*persistent_, scenes_).ForEachComponent(fn, includeInactive);
}

Component* Runtime::FindObjectOfType(const std::function<bool(Component&)>& match, bool includeInactive) const {
    return SceneSearch(*persistent_, scenes_).FindComponent(match, includeInactive);
}

GameObject* Runtime::Find(const std::string& name) const { return SceneSearch(*persistent_, scenes_).FindObject(name); }

// ---------------------------------------------------------------- scenes

Scene& Runtime::CreateScene(const std::string& name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex, nextSceneHandle_++));
    return *scenes_.back();
}

void Runtime::UnloadScene(Scene& scene) {
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(scene); });
    std::vector<Ref<GameObject>> roots(scene.roots_.begin(), scene.roots_.end());
    for (auto& ref : roots)
        if (GameObject* go = ref.Get()) DestroyObjectNow(*go);
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    deadScenes_.push_back(std::move(owned));
}

Scene* Runtime::FindScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

// ---------------------------------------------------------------- frame

void Runtime::MergeNewBehaviours() {
    if (newBehaviours_.empty()) return;
    auto order = InitOrder;
    std::erase_if(newBehaviours_, [](Component* c) { return !c->alive(); });
    std::sort(newBehaviours_.begin(), newBehaviours_.end(), order);
    const size_t middle = behaviours_.size();
    behaviours_.insert(behaviours_.end(), newBehaviours_.begin(), newBehaviours_.end());
    std::inplace_merge(behaviours_.begin(), behaviours_.begin() + static_cast<std::ptrdiff_t>(middle), behaviours_.end(), order);
    newBehaviours_.clear();
}

void Runtime::RunStarts() {
    deferredStarts_.clear();
    for (int pass = 0; pass < 64 && !pendingStarts_.empty(); ++pass) {
        startBatch_.clear();
        startBatch_.swap(pendingStarts_);
        std::stable_sort(startBatch_.begin(), startBatch_.end(), [](const Ref<Component>& ra, const Ref<Component>& rb) {
            const Component* a = ra.Get();
            const Component* b = rb.Get();
            if (!a || !b) return a != nullptr && b == nullptr;
            return InitOrder(a, b);
        });
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i].Get();
            if (!c || c->started_ || c->destroying_) continue;
            if (!c->awoken_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) {
                deferredStarts_.push_back(startBatch_[i]);
                continue;
            }
            c->started_ = true;
            DispatchHook(c->type_->name, "Start", [&] { c->Start(); });
        }
    }
    pendingStarts_.insert(pendingStarts_.end(), deferredStarts_.begin(), deferredStarts_.end());
}

template <class F>
void Runtime::ForEachBehaviour(F&& f) {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (!c->alive() || !c->started_ || !c->enabled_ || c->destroying_ || !c->gameObject_->activeInHierarchy_) continue;
        f(*c);
    }
}

void Runtime::Frame(double realDelta) {
    Time::State& t = Time::state();
    ++t.frameCount;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    t.deltaTime = std::min(realDelta, Time::kMaximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    ForEachSystem([&](EngineSystem& s) { s.OnFrameBegin(); });
    MergeNewBehaviours();
    RunStarts();
    MergeNewBehaviours();

    t.accumulator += t.deltaTime;
    const double fixed = Time::kFixedDeltaTime;
    while (t.accumulator >= fixed - 1e-9) {
        t.accumulator -= fixed;
        t.fixedTime += fixed;
        t.inFixedStep = true;
        ForEachBehaviour([](Component& c) { DispatchHook(c.type_->name, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(Time::kFixedDeltaTime); });
        t.inFixedStep = false;
    }

    const FrameDelta delta{static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime)};
    ForEachBehaviour([](Component& c) { DispatchHook(c.type_->name, "Update", [&] { c.Update(); }); });
    scheduler_.Tick();
    ForEachSystem([&](EngineSystem& s) { s.OnUpdate(delta); });
    ForEachBehaviour([](Component& c) { DispatchHook(c.type_->name, "LateUpdate", [&] { c.LateUpdate(); }); });
    ForEachSystem([&](EngineSystem& s) { s.OnLateUpdate(delta); });
    ForEachSystem([&](EngineSystem& s) { s.OnRender(); });

    EndOfFrame();
}

void Runtime::EndOfFrame() {
    ProcessDestroyQueue();
    std::erase_if(behaviours_, [](Component* c) { return !c->alive(); });
    std::erase_if(newBehaviours_, [](Component* c) { return !c->alive(); });
    graveyard_.clear();
    deadScenes_.clear();
}

void Runtime::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    MergeNewBehaviours();
    std::vector<Ref<Component>> all(behaviours_.begin(), behaviours_.end());
    for (auto& ref : all)
        if (Component* c = ref.Get()) DispatchHook(c->type_->name, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    ForEachSystem([&](EngineSystem& s) { s.OnPause(paused); });
}

void Runtime::Quit() {
    MergeNewBehaviours();
    std::vector<Ref<Component>> all(behaviours_.begin(), behaviours_.end());
    for (auto& ref : all)
        if (Component* c = ref.Get()) DispatchHook(c->type_->name, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    std::vector<Ref<GameObject>> persistentRoots(persistent_->roots_.begin(), persistent_->roots_.end());
    for (auto& ref : persistentRoots)
        if (GameObject* go = ref.Get()) DestroyObjectNow(*go);
    ForEachSystem([&](EngineSystem& s) { s.OnShutdown(); });
    EndOfFrame();
}

void Runtime::Reset() {
    ForEachSystem([&](EngineSystem& s) { s.OnShutdown(); });
    scheduler_.Clear();
    for (auto& go : objects_) {
        for (auto& c : go->components_) c->Invalidate();
        go->Invalidate();
    }
    objects_.clear();
    graveyard_.clear();
    behaviours_.clear();
    newBehaviours_.clear();
    pendingStarts_.clear();
    batchPending_.clear();
    destroyQueue_.clear();
    scenes_.clear();
    deadScenes_.clear();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, 0);
    active_ = nullptr;
    batchDepth_ = 0;
    paused_ = false;
    Time::state() = Time::State{};
    ResetRegistry::RunAll();
}

}  // namespace engine
