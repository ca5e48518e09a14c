#include "engine/core/BehaviourList.h"

#include <algorithm>

#include "engine/core/ComponentHooks.h"

namespace engine {

void BehaviourList::Merge() {
    if (newcomers_.empty()) return;
    std::erase_if(newcomers_, [](Component* c) { return !c->alive(); });
    std::sort(newcomers_.begin(), newcomers_.end(), InitOrder);
    const size_t middle = members_.size();
    members_.insert(members_.end(), newcomers_.begin(), newcomers_.end());
    std::inplace_merge(members_.begin(), members_.begin() + static_cast<std::ptrdiff_t>(middle), members_.end(), InitOrder);
    newcomers_.clear();
}

void BehaviourList::Sweep() {
    std::erase_if(members_, [](Component* c) { return !c->alive(); });
    std::erase_if(newcomers_, [](Component* c) { return !c->alive(); });
}

void BehaviourList::Clear() {
    members_.clear();
    newcomers_.clear();
}

}  // namespace engine
