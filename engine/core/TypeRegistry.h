#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// The hooks the frame calls on every component that has them; a type's entry says which of them its type
// declares, so the frame walks only the components that do something in a hook.
enum class FrameHook : uint8_t { FixedUpdate, Update, LateUpdate, ApplicationPause, ApplicationQuit };
inline constexpr size_t kFrameHookCount = 5;
constexpr uint8_t HookBit(FrameHook hook) { return static_cast<uint8_t>(1u << static_cast<unsigned>(hook)); }
inline constexpr uint8_t kAllFrameHooks = (1u << kFrameHookCount) - 1;

// The hooks of T: all but those it takes over unchanged from Component (whose hooks do nothing). A type that
// declares a hook's name in any form (an override, an overload, a hidden one) counts as having the hook.
template <class T>
constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = kAllFrameHooks;
    if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
        hooks &= ~HookBit(FrameHook::FixedUpdate);
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
        hooks &= ~HookBit(FrameHook::Update);
    if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
        hooks &= ~HookBit(FrameHook::LateUpdate);
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>; })
        hooks &= ~HookBit(FrameHook::ApplicationPause);
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>; })
        hooks &= ~HookBit(FrameHook::ApplicationQuit);
    return hooks;
}

class Collider;
struct Collision;

// The physics notifications, as the frame's hooks: a type's entry says which of them its type declares, so
// a notification passes over the components that would do nothing with it.
enum class ContactHook : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
constexpr uint8_t HookBit(ContactHook hook) { return static_cast<uint8_t>(1u << static_cast<unsigned>(hook)); }
inline constexpr uint8_t kAllContactHooks = (1u << 5) - 1;

template <class T>
constexpr uint8_t ContactHooksOf() {
    uint8_t hooks = kAllContactHooks;
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>; })
        hooks &= ~HookBit(ContactHook::TriggerEnter);
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>; })
        hooks &= ~HookBit(ContactHook::TriggerStay);
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>; })
        hooks &= ~HookBit(ContactHook::TriggerExit);
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>; })
        hooks &= ~HookBit(ContactHook::CollisionEnter);
    if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>; })
        hooks &= ~HookBit(ContactHook::CollisionExit);
    return hooks;
}

// Access to one declared field of a component or data type; the data layer defines the concrete kinds
// (how a field reads and writes its stored form).
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
};

struct FieldInfo {
    std::string name;
    std::unique_ptr<FieldAccess> access;
};

// Everything the engine knows of one component type: its name in scene data, its initialisation priority
// (creation and start run lowest first), how to make one, its fields and its operations callable by name.
struct TypeInfo {
    std::string name;
    int priority = 0;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::function<void(Component&)>> methods;
    const TypeInfo* base = nullptr;  // the registered type this one derives from, if any
    // The frame's hooks (HookBit) that the type declares; all of them for a type whose declaration was not seen.
    uint8_t hooks = kAllFrameHooks;
    // The same for the physics notifications (ContactHook).
    uint8_t contactHooks = kAllContactHooks;
    // Casts from a component of this (exact) type to the types it was looked up as, by the target's number
    // (CastTarget): the pointer offset, kNoCast when it is not one, kUnknownCast when not yet looked up.
    // Filled by ComponentAs on first use; made with room for kCastSlots targets, so that a lookup in a frame
    // allocates nothing.
    static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kUnknownCast = PTRDIFF_MIN + 1;
    static constexpr size_t kCastSlots = 128;
    mutable std::vector<std::ptrdiff_t> casts;
    // Its list in the component index (ComponentIndex), made when the first component of the type is added.
    static constexpr uint32_t kNoIndexList = UINT32_MAX;
    mutable uint32_t indexList = kNoIndexList;
    // A small number of its own for each type that components are looked up as.
    template <class T>
    static uint32_t CastTarget() {
        static const uint32_t target = NextCastTarget();
        return target;
    }

    const FieldInfo* FindField(const std::string& fieldName) const;
    // Looks through the base types as well.
    const std::function<void(Component&)>* FindMethod(const std::string& methodName) const;

private:
    static uint32_t NextCastTarget();
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& info() { return info_; }
    // An operation that scene data, delayed calls and animation events may call by name.
    TypeBuilder& Method(const std::string& name, void (T::*fn)()) {
        info_.methods[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    TypeBuilder& AddField(std::string name, std::unique_ptr<FieldAccess> access) {
        info_.fields.push_back({std::move(name), std::move(access)});
        return *this;
    }
    template <class Base>
    TypeBuilder& DerivesFrom();

private:
    TypeInfo& info_;
};

template <class T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::Reflect(b); };

class TypeRegistry {
public:
    // Registers T under its scene-data name with its initialisation priority. When T declares
    // `static void Reflect(engine::TypeBuilder<T>&)` it is called to declare fields and operations.
    template <class T>
    static bool Register(const std::string& name, int priority) {
        TypeInfo& info = Entry(typeid(T));
        info.name = name;
        info.priority = priority;
        info.type = typeid(T);
        info.hooks = FrameHooksOf<T>();
        info.contactHooks = ContactHooksOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        ByName()[name] = &info;
        if constexpr (HasReflect<T>) {
            TypeBuilder<T> builder(info);
            T::Reflect(builder);
        }
        return true;
    }

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    // The type's entry; a type nobody registered gets one with priority 0 and its compiler name.
    template <class T>
    static const TypeInfo& Of() {
        static const TypeInfo& info = [] () -> const TypeInfo& {
            TypeInfo& entry = Entry(typeid(T));
            entry.hooks = FrameHooksOf<T>();
            entry.contactHooks = ContactHooksOf<T>();
            return entry;
        }();
        return info;
    }
    static const std::unordered_map<std::string, TypeInfo*>& All() { return ByName(); }

private:
    template <class T>
    friend class TypeBuilder;
    static TypeInfo& Entry(std::type_index type);
    static std::unordered_map<std::string, TypeInfo*>& ByName();
};

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::DerivesFrom() {
    info_.base = &TypeRegistry::Entry(typeid(Base));
    return *this;
}

}  // namespace engine

// Registers a component type under its own name with an initialisation priority; put it in the type's .cpp.
#define ENGINE_COMPONENT(Type, Priority) \
    static const bool engine_registered_##Type [[maybe_unused]] = ::engine::TypeRegistry::Register<Type>(#Type, Priority)
