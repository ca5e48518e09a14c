/*
 * Stores each component's list number and slot in the component itself, so Remove finds its entry
 * without a search; the order within a list is not kept.
 */
#include "engine/core/ComponentIndex.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::vector<std::vector<Component*>>& ComponentIndex::Lists() {
    static auto& lists = *new std::vector<std::vector<Component*>>;
    return lists;
}

void ComponentIndex::Add(Component& c, const TypeInfo& type) {
    auto& lists = Lists();
    if (type.indexList == TypeInfo::kNoIndexList) {
        type.indexList = static_cast<uint32_t>(lists.size());
        lists.emplace_back();
    }
    // Taken only after the possible emplace_back, which may move the lists and leave an earlier
    // reference dangling.
    std::vector<Component*>& list = lists[type.indexList];
    c.indexList_ = type.indexList;
    c.indexSlot_ = static_cast<uint32_t>(list.size());
    list.push_back(&c);
}

void ComponentIndex::Remove(Component& c) {
    std::vector<Component*>& list = Lists()[c.indexList_];
    Component* last = list.back();
    // Removing A from [A, B, C] puts C in slot 0 and leaves [C, B].
    list[c.indexSlot_] = last;
    last->indexSlot_ = c.indexSlot_;
    list.pop_back();
    c.indexList_ = Component::kNotIndexed;
}

}  // namespace engine
