#pragma once

#include <vector>

#include "engine/core/NestedLists.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class ObjectRegistry;
class Scheduler;

// Destruction of objects and components: requests wait for the end of the frame; destroying now runs
// OnDisable (where it was enabled and active) and OnDestroy (where it had awoken) over the whole subtree,
// ends the owners' routines, invalidates every handle and hands the memory to the registry's graveyard.
class DestroyQueue {
public:
    DestroyQueue(ObjectRegistry& objects, Scheduler& scheduler) : objects_(objects), scheduler_(scheduler) {}

    // Destroys at the end of the frame (Flush).
    void Request(Object& object);
    // Destroys now.
    void DestroyNow(Object& object);
    void DestroyObjectNow(GameObject& root);
    // Destroys what was requested, including what the destruction hooks request in turn.
    void Flush();
    // Forgets every request (a reset).
    void Clear() { queue_.clear(); }

private:
    // The lists one destruction works through. Hooks may destroy again inside it, so each nesting depth keeps
    // lists of its own, kept from one destruction to the next.
    struct Lists {
        std::vector<GameObject*> subtree;
        std::vector<Ref<Component>> toDisable;
        std::vector<Ref<Component>> toDestroy;
        void Clear() {
            subtree.clear();
            toDisable.clear();
            toDestroy.clear();
        }
    };

    void DestroyComponentNow(Component& c);

    ObjectRegistry& objects_;
    Scheduler& scheduler_;
    std::vector<Ref<Object>> queue_;
    // The other list of requests: Flush works through one while the hooks add to the other.
    std::vector<Ref<Object>> flushing_;
    NestedLists<Lists> lists_;
};

}  // namespace engine
