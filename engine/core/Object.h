#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/LifecycleKey.h"

namespace engine {

// Identity of a live engine object: a slot and its generation. A destroyed object's slot moves on to the
// next generation, so old ids no longer resolve.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // False once the object has been destroyed (its handles read null from then on).
    bool alive() const { return alive_; }
    // Destroyed: handles read null from now on (the memory stays until the runtime lets it go).
    void Invalidate(LifecycleKey) { Invalidate(); }

private:
    void Invalidate();

    ObjectId id_;
    bool alive_ = true;
};

// The table every handle resolves through.
class ObjectTable {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Find(ObjectId id) {
        auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Inline, so that the lookup of a reference is a few loads where it is read. The tables are never
    // destroyed: objects that outlive them at exit (held by other statics) still unregister.
    static std::vector<Slot>& Slots() {
        // Slot 0 is never used, so a default id reads null.
        static std::vector<Slot>& slots = *new std::vector<Slot>(1);
        return slots;
    }
    static std::vector<uint32_t>& FreeSlots();
};

// A weak, generation-checked reference: reads as null once its object is destroyed, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
    Ref(T& object) : id_(object.id()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    T* Get() const {
        Object* object = ObjectTable::Find(id_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace engine
