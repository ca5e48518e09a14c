/*
 * Decides when components get Awake, OnEnable and OnDisable. SetActive and AfterReparent both lead
 * to Activated or Deactivated, which change the flags of a whole subtree before they run hooks.
 * New components pass through Awaken, either directly or from EndBatch. A hook may destroy
 * components or change activity again, so the lists walked while hooks run hold Refs, and state is
 * read again before a component is awakened or enabled.
 */
#include "engine/core/Activation.h"

#include <algorithm>

#include "engine/core/BehaviourList.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/StartQueue.h"
#include "engine/core/Transform.h"

namespace engine {

void Activation::Added(Component& c) {
    if (batchDepth_ > 0)
        batchPending_.push_back(Ref<Component>(&c));
    else if (c.gameObject().activeInHierarchy())
        Awaken(c);
}

void Activation::Awaken(Component& c) {
    if (c.awoken() || !c.alive() || c.destroying()) return;
    // Marked before the hook runs, so an Awake that leads back here for the same component returns
    // at once.
    c.MarkAwoken(LifecycleKey{});
    behaviours_.Add(c);
    starts_.Add(c);
    DispatchHook(c.type().name, "Awake", [&] { c.Awake(); });
    // Awake may have destroyed or disabled the component or deactivated its object, and then
    // OnEnable must not follow.
    if (c.alive() && !c.destroying() && c.enabled() && c.gameObject().activeInHierarchy()) RunOnEnable(c);
}

namespace {

// Puts components in initialisation order. Those of a batch come in creation order, and a batch holds
// components of only a few priorities: then a pass for each priority, in rising order, keeps them in creation
// order within it, as the sort would, at less cost.
void PutInInitOrder(std::vector<Component*>& components, std::vector<int>& priorities, std::vector<Component*>& scratch) {
    constexpr size_t kMostPasses = 8;
    // Lists::Clear leaves the priorities and the scratch list alone, so both are emptied in this
    // function.
    priorities.clear();
    bool rising = true;
    for (size_t i = 0; i < components.size(); ++i) {
        const Component& c = *components[i];
        if (i > 0 && c.creationOrder() < components[i - 1]->creationOrder()) rising = false;
        if (std::find(priorities.begin(), priorities.end(), c.priority()) == priorities.end()) priorities.push_back(c.priority());
        // The passes rely on creation order and cost one walk for each priority, so input out of
        // order or with more than 8 priorities is sorted instead.
        if (!rising || priorities.size() > kMostPasses) {
            std::sort(components.begin(), components.end(), InitOrder);
            return;
        }
    }
    // Rising creation order with a single priority is already the right order.
    if (priorities.size() < 2) return;
    std::sort(priorities.begin(), priorities.end());
    scratch.clear();
    // Components a, b, c, d with priorities 0, 5, 0, -1 come out as d, a, c, b.
    for (const int priority : priorities)
        for (Component* c : components)
            if (c->priority() == priority) scratch.push_back(c);
    components.swap(scratch);
}

}  // namespace

void Activation::EndBatch() {
    // Batches nest: only the outermost end does the work, and an end without an open batch is
    // ignored.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    const NestedLists<Lists>::InUse use(lists_);
    Lists& lists = *use;
    // Takes the pending components out before any hook runs, so a batch opened inside a hook
    // starts with an empty list.
    lists.first.swap(batchPending_);
    for (auto& ref : lists.first)
        if (Component* c = ref.Get()) lists.order.push_back(c);
    PutInInitOrder(lists.order, lists.priorities, lists.sorted);
    // Turned back into Refs, because one component's Awake may destroy another further down the
    // list.
    lists.second.assign(lists.order.begin(), lists.order.end());
    for (auto& ref : lists.second) {
        Component* c = ref.Get();
        // An earlier Awake may have awakened this one already or deactivated its object.
        if (c && !c->awoken() && c->gameObject().activeInHierarchy()) Awaken(*c);
    }
}

void Activation::SetEnabled(Component& c, bool enabled) {
    if (c.isTransform() || c.enabled() == enabled || !c.alive()) return;
    c.SetEnabledFlag(enabled, LifecycleKey{});
    // Only the flag changes here; Awaken or Activated reads it when the component's turn comes.
    if (!c.awoken() || !c.gameObject().activeInHierarchy() || c.destroying()) return;
    if (enabled) {
        starts_.Ready(c);
        RunOnEnable(c);
    } else {
        RunOnDisable(c);
    }
}

void Activation::SetActive(GameObject& go, bool active) {
    if (go.activeSelf() == active || go.destroying() || !go.alive()) return;
    go.SetActiveSelf(active, LifecycleKey{});
    Transform* parent = go.transform().parent();
    // Under an inactive parent the object stays inactive in the hierarchy either way, so its own
    // flag is all that changes.
    if (parent && !parent->gameObject().activeInHierarchy()) return;
    if (active)
        Activated(go);
    else
        Deactivated(go);
}

// `wasActive` is the activity in the hierarchy before the move. The new value is derived from the
// parent, since the object's stored flag still holds the old one until Activated or Deactivated
// changes it.
void Activation::AfterReparent(GameObject& go, bool wasActive) {
    Transform* parent = go.transform().parent();
    const bool nowActive = go.activeSelf() && (!parent || parent->gameObject().activeInHierarchy());
    if (nowActive == wasActive) return;
    if (nowActive)
        Activated(go);
    else
        Deactivated(go);
}

void Activation::Activated(GameObject& root) {
    const NestedLists<Lists>::InUse use(lists_);
    Lists& lists = *use;
    std::vector<GameObject*>& became = lists.objects;
    // Flags first, so every hook below sees the whole subtree active.
    auto mark = [&](auto& self, GameObject& go) -> void {
        // An object that is itself switched off ends the walk, so everything below it stays
        // inactive.
        if (!go.activeSelf() || go.activeInHierarchy()) return;
        go.SetActiveInHierarchy(true, LifecycleKey{});
        became.push_back(&go);
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    mark(mark, root);
    std::vector<Component*>& toAwake = lists.order;
    std::vector<Ref<Component>>& toEnable = lists.first;
    for (GameObject* go : became)
        for (auto& c : go->components()) {
            if (c->isTransform() || !c->alive()) continue;
            if (!c->awoken()) {
                if (batchDepth_ == 0) toAwake.push_back(c.get());
            } else if (c->enabled()) {
                toEnable.push_back(Ref<Component>(c.get()));
            }
        }
    std::sort(toAwake.begin(), toAwake.end(), InitOrder);
    std::vector<Ref<Component>>& awakeRefs = lists.second;
    awakeRefs.assign(toAwake.begin(), toAwake.end());
    // Components new to life get Awake and OnEnable before those awoken earlier get their OnEnable
    // again.
    for (auto& ref : awakeRefs)
        if (Component* c = ref.Get(); c && c->gameObject().activeInHierarchy()) Awaken(*c);
    for (auto& ref : toEnable)
        if (Component* c = ref.Get(); c && c->enabled() && c->gameObject().activeInHierarchy() && !c->destroying()) {
            starts_.Ready(*c);
            RunOnEnable(*c);
        }
}

void Activation::Deactivated(GameObject& root) {
    const NestedLists<Lists>::InUse use(lists_);
    Lists& lists = *use;
    std::vector<GameObject*>& became = lists.objects;
    auto mark = [&](auto& self, GameObject& go) -> void {
        if (!go.activeInHierarchy()) return;
        go.SetActiveInHierarchy(false, LifecycleKey{});
        became.push_back(&go);
        for (Transform* child : go.transform().children()) self(self, child->gameObject());
    };
    // The flags of the whole subtree go down first, so even the first OnDisable sees all of it
    // inactive.
    mark(mark, root);
    std::vector<Ref<Component>>& toDisable = lists.first;
    for (GameObject* go : became)
        for (auto& c : go->components()) {
            if (c->isTransform()) continue;
            // Told about disabled and not yet awoken components as well, unlike the OnDisable list
            // below.
            scheduler_.OnOwnerDeactivated(c.get());
            if (c->awoken() && c->enabled() && c->alive() && !c->destroying()) toDisable.push_back(Ref<Component>(c.get()));
        }
    for (auto& ref : toDisable)
        if (Component* c = ref.Get()) RunOnDisable(*c);
}

// Components still waiting in the batch are dropped without an Awake.
void Activation::Clear() {
    batchDepth_ = 0;
    batchPending_.clear();
}

}  // namespace engine
