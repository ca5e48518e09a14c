#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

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
    // Casts from a component of this (exact) type to the types it was looked up as: the key of the target
    // type and the pointer offset, or kNoCast when it is not one. Filled by ComponentAs on first use.
    struct Cast {
        const void* target;
        std::ptrdiff_t offset;
    };
    static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
    mutable std::vector<Cast> casts;

    const FieldInfo* FindField(const std::string& fieldName) const;
    // Looks through the base types as well.
    const std::function<void(Component&)>* FindMethod(const std::string& methodName) const;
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
        static const TypeInfo& info = Entry(typeid(T));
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
