#include "engine/core/StartQueue.h"

#include <algorithm>

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"

namespace engine {

void StartQueue::Add(Component& c) { pending_.push_back(Ref<Component>(&c)); }

void StartQueue::Run() {
    const LifecycleKey key;
    deferred_.clear();
    for (int pass = 0; pass < 64 && !pending_.empty(); ++pass) {
        round_.clear();
        round_.swap(pending_);
        // Live components have a strict order (their creation orders differ), so a plain sort orders them as a
        // stable one would, without its buffer; what waits from earlier frames is mostly in order already.
        const auto before = [](const Ref<Component>& ra, const Ref<Component>& rb) {
            const Component* a = ra.Get();
            const Component* b = rb.Get();
            if (!a || !b) return a != nullptr && b == nullptr;
            return InitOrder(a, b);
        };
        if (!std::is_sorted(round_.begin(), round_.end(), before)) std::sort(round_.begin(), round_.end(), before);
        for (size_t i = 0; i < round_.size(); ++i) {
            Component* c = round_[i].Get();
            if (!c || c->started() || c->destroying()) continue;
            if (!c->awoken() || !c->enabled() || !c->gameObject().activeInHierarchy()) {
                deferred_.push_back(round_[i]);
                continue;
            }
            c->MarkStarted(key);
            DispatchHook(c->type().name, "Start", [&] { c->Start(); });
        }
    }
    pending_.insert(pending_.end(), deferred_.begin(), deferred_.end());
}

void StartQueue::Clear() {
    pending_.clear();
    round_.clear();
    deferred_.clear();
}

}  // namespace engine
