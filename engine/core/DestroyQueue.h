#pragma once

#include <vector>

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
    void DestroyComponentNow(Component& c);

    ObjectRegistry& objects_;
    Scheduler& scheduler_;
    std::vector<Ref<Object>> queue_;
};

}  // namespace engine
