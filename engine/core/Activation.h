#pragma once

#include <vector>

#include "engine/core/NestedLists.h"
#include "engine/core/Object.h"

namespace engine {

class BehaviourList;
class Component;
class GameObject;
class Scheduler;
class StartQueue;

// Brings components to life and follows their objects' activity: Awake (at once, or when the creation
// batch closes, or at the object's first activation), OnEnable and OnDisable as components are enabled and
// objects activated, deactivated or moved under another parent. An awoken component joins the frame's
// behaviours and waits for its Start.
class Activation {
public:
    Activation(BehaviourList& behaviours, StartQueue& starts, Scheduler& scheduler)
        : behaviours_(behaviours), starts_(starts), scheduler_(scheduler) {}

    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    // A component was just added to `go`.
    void Added(Component& c);

    void SetEnabled(Component& c, bool enabled);
    void SetActive(GameObject& go, bool active);
    // `go` moved to another parent; runs what the change of activity calls for.
    void AfterReparent(GameObject& go, bool wasActive);

    // Back to no open batch (a reset).
    void Clear();

private:
    void Awaken(Component& c);
    void Activated(GameObject& root);
    void Deactivated(GameObject& root);

    // The lists one change of activity works through. Hooks may change activity again inside it, so each
    // nesting depth keeps lists of its own, kept from one change to the next. They start with room for a
    // screen's worth of objects, so a change in a race finds them grown.
    struct Lists {
        Lists() {
            objects.reserve(256);
            order.reserve(256);
            first.reserve(256);
            second.reserve(256);
            priorities.reserve(16);
            sorted.reserve(256);
        }
        std::vector<GameObject*> objects;
        std::vector<Component*> order;
        std::vector<Ref<Component>> first;
        std::vector<Ref<Component>> second;
        // Working room for putting `order` in initialisation order.
        std::vector<int> priorities;
        std::vector<Component*> sorted;
        void Clear() {
            objects.clear();
            order.clear();
            first.clear();
            second.clear();
        }
    };

    BehaviourList& behaviours_;
    StartQueue& starts_;
    Scheduler& scheduler_;
    int batchDepth_ = 0;
    std::vector<Ref<Component>> batchPending_;
    NestedLists<Lists> lists_;
};

}  // namespace engine
