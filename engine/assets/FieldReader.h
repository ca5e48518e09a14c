#pragma once

#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Json.h"
#include "engine/data/JsonFields.h"

// Reading declared fields from scene, template and data files. Besides plain values (numbers, strings,
// vectors, lists, records with declared fields) a field may hold:
//   - a reference to an object or component of the same file: Ref<GameObject>, Ref<Transform>, Ref<T>,
//     written {"object": id} or {"component": id} (an object reference to a component field takes the
//     object's first component of that type), or null;
//   - an asset: a pointer (or shared pointer) to an asset type, written as its resource path, or null;
//   - listeners of an Event: [{"target": {"component": id}, "method": "Name"}], calling a registered
//     operation of that component.
namespace engine {

namespace fieldtraits {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsEvent : std::false_type {};
template <class... Args>
struct IsEvent<Event<Args...>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
// The asset type a pointer or shared pointer field refers to.
template <class T>
struct AssetOf {
    using type = std::remove_cv_t<std::remove_pointer_t<T>>;
};
template <class T>
struct AssetOf<std::shared_ptr<T>> {
    using type = std::remove_cv_t<T>;
};
// Scene objects are referred to through Ref; any other class behind a pointer is an asset.
template <class T>
concept Loadable = std::is_class_v<T> && !std::is_base_of_v<Object, T>;
template <class T>
concept AssetPointer = std::is_pointer_v<T> && Loadable<std::remove_cv_t<std::remove_pointer_t<T>>>;
template <class T>
concept SharedAsset = IsShared<T>::value && Loadable<std::remove_cv_t<typename IsShared<T>::Target>>;
}  // namespace fieldtraits

bool ReadObjectReference(const Json& json, FieldContext& context, GameObject*& object, Component*& component,
                         std::string& error);
// Resolves the method of a listener entry; the target's registered operation.
bool ReadListener(const Json& json, FieldContext& context, Ref<Component>& target,
                  const std::function<void(Component&)>*& method, std::string& error);
bool CheckNumber(const Json& json, bool integral, double min, double max, std::string& error);

template <class M>
bool ReadValue(const Json& json, M& out, FieldContext& context, std::string& error);

template <class T>
bool ReadRecord(const Json& json, T& out, FieldContext& context, std::string& error) {
    if (!json.is_object()) {
        error = std::string("expected an object, got ") + json.type_name();
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        ForEachField<T>([&](const auto& field) { known = known || it.key() == field.name; });
        if (!known) {
            error = "unknown member \"" + it.key() + "\"";
            return false;
        }
    }
    bool ok = true;
    ForEachField<T>([&](const auto& field) {
        if (!ok) return;
        const auto it = json.find(field.name);
        if (it == json.end()) return;
        std::string inner;
        if (!ReadValue(*it, out.*(field.member), context, inner)) {
            error = std::string("member \"") + field.name + "\": " + inner;
            ok = false;
        }
    });
    return ok;
}

template <class M>
bool ReadValue(const Json& json, M& out, FieldContext& context, std::string& error) {
    if constexpr (fieldtraits::IsRef<M>::value) {
        using Target = typename fieldtraits::IsRef<M>::Target;
        if (json.is_null()) {
            out = M();
            return true;
        }
        GameObject* object = nullptr;
        Component* component = nullptr;
        if (!ReadObjectReference(json, context, object, component, error)) return false;
        if constexpr (std::is_same_v<Target, GameObject>) {
            out = object ? object : &component->gameObject();
            return true;
        } else {
            Target* typed = component ? dynamic_cast<Target*>(component) : object->GetComponent<Target>();
            if (!typed) {
                error = component ? "component " + std::to_string(json.value("component", int64_t{0})) + " is a " +
                                        component->type().name + ", not a " + TypeRegistry::Of<Target>().name
                                  : "object " + std::to_string(json.value("object", int64_t{0})) + " has no " +
                                        TypeRegistry::Of<Target>().name;
                return false;
            }
            out = typed;
            return true;
        }
    } else if constexpr (fieldtraits::AssetPointer<M> || fieldtraits::SharedAsset<M>) {
        if (json.is_null()) {
            out = nullptr;
            return true;
        }
        if (!json.is_string()) {
            error = std::string("expected a resource path, got ") + json.type_name();
            return false;
        }
        M asset;
        if constexpr (fieldtraits::AssetPointer<M>) {
            asset = Resources::Load<std::remove_cv_t<std::remove_pointer_t<M>>>(json.get<std::string>());
        } else {
            asset = Resources::LoadShared<std::remove_cv_t<typename fieldtraits::IsShared<M>::Target>>(json.get<std::string>());
        }
        using A = typename fieldtraits::AssetOf<M>::type;
        if (!asset && Resources::FindFile<A>(json.get<std::string>()).empty()) {
            // A missing media file gets its kind's stand-in (an error names it) rather than failing the scene.
            if constexpr (fieldtraits::AssetPointer<M>) {
                asset = Resources::StandInFor<A>(json.get<std::string>()).get();
            } else {
                asset = Resources::StandInFor<A>(json.get<std::string>());
            }
        }
        if (!asset) {
            error = "no asset \"" + json.get<std::string>() + "\" of the right type";
            return false;
        }
        out = asset;
        return true;
    } else if constexpr (fieldtraits::IsVector<M>::value) {
        if (!json.is_array()) {
            error = std::string("expected a list, got ") + json.type_name();
            return false;
        }
        M values(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            std::string inner;
            if constexpr (std::is_same_v<typename M::value_type, bool>) {
                bool value = false;
                if (!ReadValue(json[i], value, context, inner)) {
                    error = "element " + std::to_string(i) + ": " + inner;
                    return false;
                }
                values[i] = value;
            } else if (!ReadValue(json[i], values[i], context, inner)) {
                error = "element " + std::to_string(i) + ": " + inner;
                return false;
            }
        }
        out = std::move(values);
        return true;
    } else if constexpr (fieldtraits::IsEvent<M>::value) {
        if (!json.is_array()) {
            error = std::string("expected a list of listeners, got ") + json.type_name();
            return false;
        }
        for (size_t i = 0; i < json.size(); ++i) {
            Ref<Component> target;
            const std::function<void(Component&)>* method = nullptr;
            std::string inner;
            if (!ReadListener(json[i], context, target, method, inner)) {
                error = "listener " + std::to_string(i) + ": " + inner;
                return false;
            }
            out.AddListener([target, call = *method](auto&&...) {
                if (Component* c = target.Get()) call(*c);
            });
        }
        return true;
    } else if constexpr (HasFields<M>) {
        return ReadRecord(json, out, context, error);
    } else {
        if constexpr (std::is_same_v<M, bool>) {
            if (!json.is_boolean()) {
                error = std::string("expected true or false, got ") + json.type_name();
                return false;
            }
        } else if constexpr (std::is_integral_v<M> || std::is_enum_v<M>) {
            using Limits = std::numeric_limits<std::conditional_t<std::is_enum_v<M>, int, M>>;
            if (!CheckNumber(json, true, static_cast<double>(Limits::lowest()), static_cast<double>(Limits::max()), error))
                return false;
        } else if constexpr (std::is_floating_point_v<M>) {
            if (!CheckNumber(json, false, 0, 0, error)) return false;
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (!json.is_string()) {
                error = std::string("expected a text, got ") + json.type_name();
                return false;
            }
        }
        try {
            if constexpr (std::is_enum_v<M>) {
                out = static_cast<M>(json.get<int>());
            } else {
                json.get_to(out);
            }
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
}

// One declared field, read into the object of the type that declared it.
template <class Base>
class FieldReader : public FieldAccess {
public:
    virtual bool Read(Base& target, const Json& value, FieldContext& context, std::string& error) const = 0;
};

template <class Base, class T, class Owner, class Member>
class MemberFieldReader final : public FieldReader<Base> {
public:
    explicit MemberFieldReader(Member Owner::*member) : member_(member) {}
    bool Read(Base& target, const Json& value, FieldContext& context, std::string& error) const override {
        Owner& owner = static_cast<T&>(target);
        return ReadValue(value, owner.*member_, context, error);
    }

private:
    Member Owner::*member_;
};

// Declares the fields of a component type in its Reflect:
//     static void Reflect(engine::TypeBuilder<Kart>& type) {
//         engine::DeclareFields(type, engine::Field("speed", &Kart::speed), engine::Field("target", &Kart::target));
//     }
template <class T, class... Owner, class... Member>
void DeclareFields(TypeBuilder<T>& type, const DeclaredField<Owner, Member>&... fields) {
    (type.AddField(fields.name, std::make_unique<MemberFieldReader<Component, T, Owner, Member>>(fields.member)), ...);
}

// The same from a tuple of fields, such as a record's Fields().
template <class T, class... F>
void DeclareFields(TypeBuilder<T>& type, const std::tuple<F...>& fields) {
    std::apply([&](const auto&... field) { DeclareFields(type, field...); }, fields);
}

}  // namespace engine
