/*
 * Keeps one list of components for each frame hook, in initialisation order. Newcomers wait apart
 * until Merge sorts them and puts each into the lists its type's hook bits name. Sweep drops dead
 * components; the lists hold plain pointers, so it must run before those components are freed.
 */
#include "engine/core/BehaviourList.h"

#include <algorithm>
#include <iterator>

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
        // Both parts are sorted, so comparing the two neighbours at the join is enough: 1 4 | 5 6
        // is in order as it stands, while 1 4 | 2 6 has to be merged.
        if (members.size() == middle || middle == 0 || !InitOrder(members[middle], members[middle - 1])) continue;
        // Merged through a list kept from merge to merge (an in-place merge takes a new buffer each time).
        const auto split = members.begin() + static_cast<std::ptrdiff_t>(middle);
        merged_.clear();
        std::merge(members.begin(), split, split, members.end(), std::back_inserter(merged_), InitOrder);
        std::copy(merged_.begin(), merged_.end(), members.begin());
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
