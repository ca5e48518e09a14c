/*
 * Ends the life of objects and components, at once or at the next Flush. Request only queues
 * references, and Flush hands those still alive to DestroyNow, which takes one path for a whole
 * object and another for a single component. Both run OnDisable before OnDestroy, then end the
 * routines, invalidate the handles and give the memory to the registry. Hooks may call back in
 * here, so the destroying flags and Ref lookups keep a target from being destroyed twice.
 */
#include "engine/core/DestroyQueue.h"

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

void RefuseTransform() { Log::Error("A Transform cannot be destroyed; destroy its object instead"); }

}  // namespace

void DestroyQueue::Request(Object& object) {
    if (!object.alive()) return;
    if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->isTransform()) {
            RefuseTransform();
            return;
        }
        if (c->destroying()) return;
    } else if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroying()) return;
    }
    // Queuing does not mark the target, so it can be queued twice; the first destruction
    // invalidates it and Flush then skips the second entry.
    queue_.push_back(Ref<Object>(&object));
}

void DestroyQueue::DestroyNow(Object& object) {
    if (!object.alive()) return;
    if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->isTransform()) {
            RefuseTransform();
            return;
        }
        DestroyComponentNow(*c);
    } else if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*go);
    }
}

void DestroyQueue::DestroyObjectNow(GameObject& root) {
    if (root.destroying() || !root.alive()) return;
    const LifecycleKey key;
    const NestedLists<Lists>::InUse use(lists_);
    auto& [subtree, toDisable, toDestroy] = *use;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        go->MarkDestroying(key);
        // Read before the next line clears it, because OnDisable is due only where the object was
        // still active.
        const bool wasActive = go->activeInHierarchy();
        go->SetActiveInHierarchy(false, key);
        for (auto& c : go->components()) {
            if (c->isTransform() || !c->alive() || c->destroying()) continue;
            if (wasActive && c->awoken() && c->enabled()) toDisable.push_back(Ref<Component>(c.get()));
            if (c->awoken()) toDestroy.push_back(Ref<Component>(c.get()));
        }
    }
    // Every OnDisable of the subtree comes before the first OnDestroy. An earlier hook may have
    // destroyed a listed component, and its Ref then gives null.
    for (auto& ref : toDisable)
        if (Component* c = ref.Get()) RunOnDisable(*c);
    for (auto& ref : toDestroy)
        if (Component* c = ref.Get(); c && !c->destroying()) {
            // Marked before the hook, so an OnDestroy that destroys its own component again
            // returns early.
            c->MarkDestroying(key);
            RunOnDestroy(*c);
        }
    Hierarchy::Detach(root);
    // Covers the transforms and the components that never awoke too, which both hook lists leave
    // out.
    for (GameObject* go : subtree) {
        for (auto& c : go->components()) {
            scheduler_.OnOwnerDestroyed(c.get());
            c->MarkDestroying(key);
            c->Invalidate(key);
        }
        objects_.Release(*go);
    }
}

void DestroyQueue::DestroyComponentNow(Component& c) {
    if (c.destroying() || !c.alive()) return;
    const LifecycleKey key;
    c.MarkDestroying(key);
    GameObject& go = c.gameObject();
    if (c.awoken() && c.enabled() && go.activeInHierarchy()) RunOnDisable(c);
    if (c.awoken()) RunOnDestroy(c);
    scheduler_.OnOwnerDestroyed(&c);
    c.Invalidate(key);
    // Detached last, so the hooks above still find the component on its object.
    objects_.Bury(go.DetachComponent(c, key));
}

void DestroyQueue::Flush() {
    while (!queue_.empty()) {
        // The two vectors trade places, so hooks add to queue_ while this one is walked. With A
        // and B queued and A's hook requesting C, the first round handles A and B, the second C.
        std::vector<Ref<Object>> queue = std::move(flushing_);
        queue.swap(queue_);
        for (auto& ref : queue)
            if (Object* o = ref.Get()) DestroyNow(*o);
        queue.clear();
        flushing_ = std::move(queue);
    }
}

}  // namespace engine
