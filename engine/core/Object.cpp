/*
 * Gives each object a table slot for its lifetime and recycles the slot afterwards. Invalidation
 * may come early, through the runtime, or from the destructor; the alive flag lets only the first
 * one unregister.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : id_(ObjectTable::Register(this)) {}

Object::~Object() { Invalidate(); }

void Object::Invalidate() {
    if (!alive_) return;
    alive_ = false;
    ObjectTable::Unregister(id_);
}

std::vector<uint32_t>& ObjectTable::FreeSlots() {
    static std::vector<uint32_t>& free = *new std::vector<uint32_t>;
    return free;
}

ObjectId ObjectTable::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return ObjectId{index, slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    // Retires old ids before the slot is reused: after {5, 1} is unregistered, the next object in
    // slot 5 gets {5, 2}, and {5, 1} finds null.
    ++slots[id.index].generation;
    FreeSlots().push_back(id.index);
}

}  // namespace engine
