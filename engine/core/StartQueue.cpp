#include "engine/core/StartQueue.h"

#include <algorithm>
#include <iterator>

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"

namespace engine {

void StartQueue::Add(Component& c) { pending_.push_back(Ref<Component>(&c)); }

StartQueue::Entry StartQueue::EntryOf(Component& c, const Ref<Component>& ref) {
    return Entry{c.priority(), c.creationOrder(), ref};
}

void StartQueue::Ready(Component& c) {
    if (c.started()) return;
    const Ref<Component> ref(&c);
    const Entry entry = EntryOf(c, ref);
    if (!running_) {
        pending_.push_back(ref);
    } else if (pass_ == 0 && round_[index_] < entry) {
        // The first round of a frame holds every waiting component: one not reached yet starts in it.
        round_.insert(std::upper_bound(round_.begin() + static_cast<std::ptrdiff_t>(index_) + 1, round_.end(), entry), entry);
    } else {
        nextFrame_.push_back(ref);
    }
}

void StartQueue::Run() {
    const LifecycleKey key;
    running_ = true;
    for (pass_ = 0; pass_ < 64 && !pending_.empty(); ++pass_) {
        round_.clear();
        for (const Ref<Component>& ref : pending_)
            if (Component* c = ref.Get(); c && !c->started()) round_.push_back(EntryOf(*c, ref));
        pending_.clear();
        OrderRound();
        for (index_ = 0; index_ < round_.size(); ++index_) {
            Component* c = round_[index_].component.Get();
            // One that is not ready comes back when it is enabled on an active object (Ready).
            if (!c || c->started() || c->destroying()) continue;
            if (!c->awoken() || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
            c->MarkStarted(key);
            DispatchHook(c->type().name, "Start", [&] { c->Start(); });
        }
    }
    running_ = false;
    pending_.insert(pending_.end(), nextFrame_.begin(), nextFrame_.end());
    nextFrame_.clear();
}

void StartQueue::OrderRound() {
    if (std::is_sorted(round_.begin(), round_.end())) return;
    // A round is mostly a row of creation batches, each awoken in initialisation order: its runs in order are
    // merged pairwise until one is left, in lists kept from round to round. Creation orders differ, so this
    // orders as any sort would.
    const size_t size = round_.size();
    runs_.clear();
    runs_.push_back(0);
    for (size_t i = 1; i < size; ++i)
        if (round_[i] < round_[i - 1]) runs_.push_back(i);
    runs_.push_back(size);
    while (runs_.size() > 2) {
        const size_t count = runs_.size() - 1;
        ordered_.clear();
        merged_.clear();
        for (size_t r = 0; r < count; r += 2) {
            const auto at = [&](size_t k) { return round_.begin() + static_cast<std::ptrdiff_t>(runs_[std::min(k, count)]); };
            merged_.push_back(runs_[r]);
            std::merge(at(r), at(r + 1), at(r + 1), at(r + 2), std::back_inserter(ordered_));
        }
        merged_.push_back(size);
        round_.swap(ordered_);
        runs_.swap(merged_);
    }
}

void StartQueue::Clear() {
    pending_.clear();
    round_.clear();
    ordered_.clear();
    nextFrame_.clear();
    running_ = false;
}

}  // namespace engine
