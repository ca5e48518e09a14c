#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// For each of the frame's hooks (FixedUpdate, Update, LateUpdate, pause, quit), the awoken components whose
// type has that hook, in initialisation order (priority, then creation); the frame walks only those. A
// component awoken during a walk joins at the next Merge, so a walk covers the members it started with; a
// destroyed one is skipped at once and dropped by the next Sweep.
class BehaviourList {
public:
    void Add(Component& c) {
        if (c.type().hooks != 0) newcomers_.push_back(&c);
    }
    void Merge();
    void Sweep();
    void Clear();

    // Calls `f` on each member of the hook that is started, enabled, alive and on an active object, checked
    // as the walk reaches it (a hook earlier in the walk may disable or destroy a later member).
    template <class F>
    void ForEachRunnable(FrameHook hook, F&& f) {
        const std::vector<Component*>& members = members_[static_cast<size_t>(hook)];
        const size_t count = members.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = members[i];
            if (!c->alive() || !c->started() || !c->enabled() || c->destroying() || !c->gameObject().activeInHierarchy())
                continue;
            f(*c);
        }
    }

    // Calls `f` on every live member of the hook, new ones merged first; members destroyed by an earlier call
    // are skipped.
    template <class F>
    void ForEachAwoken(FrameHook hook, F&& f) {
        Merge();
        const std::vector<Component*>& members = members_[static_cast<size_t>(hook)];
        std::vector<Ref<Component>> all(members.begin(), members.end());
        for (auto& ref : all)
            if (Component* c = ref.Get()) f(*c);
    }

private:
    std::array<std::vector<Component*>, kFrameHookCount> members_;
    std::vector<Component*> newcomers_;
    std::vector<Component*> merged_;
};

}  // namespace engine
