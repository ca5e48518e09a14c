#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The awoken components in initialisation order (priority, then creation), for the frame's walks over
// them. A component awoken during a walk joins at the next Merge, so a walk covers the members it started
// with; a destroyed one is skipped at once and dropped by the next Sweep.
class BehaviourList {
public:
    void Add(Component& c) { newcomers_.push_back(&c); }
    void Merge();
    void Sweep();
    void Clear();

    // Calls `f` on each member that is started, enabled, alive and on an active object, checked as the walk
    // reaches it (a hook earlier in the walk may disable or destroy a later member).
    template <class F>
    void ForEachRunnable(F&& f) {
        const size_t count = members_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = members_[i];
            if (!c->alive() || !c->started() || !c->enabled() || c->destroying() || !c->gameObject().activeInHierarchy())
                continue;
            f(*c);
        }
    }

    // Calls `f` on every live member, new ones merged first; members destroyed by an earlier call are skipped.
    template <class F>
    void ForEachAwoken(F&& f) {
        Merge();
        std::vector<Ref<Component>> all(members_.begin(), members_.end());
        for (auto& ref : all)
            if (Component* c = ref.Get()) f(*c);
    }

private:
    std::vector<Component*> members_;
    std::vector<Component*> newcomers_;
};

}  // namespace engine
