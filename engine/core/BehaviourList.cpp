#include "engine/core/BehaviourList.h"

#include <algorithm>

#include "engine/core/ComponentHooks.h"

namespace engine {

void BehaviourList::Merge() {
    if (newcomers_.empty()) return;
    std::erase_if(newcomers_, [](Component* c) { return !c->alive(); });
    std::sort(newcomers_.begin(), newcomers_.end(), InitOrder);
    for (size_t h = 0; h < kFrameHookCount; ++h) {
        const uint8_t bit = HookBit(static_cast<FrameHook>(h));
        std::vector<Component*>& members = members_[h];
        const size_t middle = members.size();
        for (Component* c : newcomers_)
            if (c->type().hooks & bit) members.push_back(c);
        if (members.size() != middle)
            std::inplace_merge(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(middle), members.end(), InitOrder);
    }
    newcomers_.clear();
}

void BehaviourList::Sweep() {
    for (auto& members : members_) std::erase_if(members, [](Component* c) { return !c->alive(); });
    std::erase_if(newcomers_, [](Component* c) { return !c->alive(); });
}

void BehaviourList::Clear() {
    for (auto& members : members_) members.clear();
    newcomers_.clear();
}

}  // namespace engine
