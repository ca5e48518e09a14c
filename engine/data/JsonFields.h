#pragma once

#include <tuple>
#include <type_traits>

#include "engine/data/Json.h"

// Declared fields: a record lists its fields once, by name, and is then written and read as a JSON object
// with those members in declaration order. Reading leaves a field whose member is missing at its default.
//
//     struct Lap {
//         int index = 0;
//         float time = 0;
//         static constexpr auto Fields() {
//             return std::make_tuple(engine::Field("index", &Lap::index), engine::Field("time", &Lap::time));
//         }
//     };
//
// A derived record lists its base's fields first: std::tuple_cat(Base::Fields(), std::make_tuple(...)).
namespace engine {

template <class Owner, class Member>
struct DeclaredField {
    using OwnerType = Owner;
    using MemberType = Member;
    const char* name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr DeclaredField<Owner, Member> Field(const char* name, Member Owner::*member) {
    return {name, member};
}

template <class T>
concept HasFields = requires { T::Fields(); };

// Calls `f(field)` for each declared field of T, in declaration order.
template <HasFields T, class F>
constexpr void ForEachField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, T::Fields());
}

}  // namespace engine

namespace nlohmann {

template <class T>
struct adl_serializer<T, std::enable_if_t<engine::HasFields<T>>> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const T& value) {
        json = BasicJson::object();
        engine::ForEachField<T>([&](const auto& field) { json[field.name] = value.*(field.member); });
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, T& value) {
        if (!json.is_object()) throw detail::type_error::create(302, "expected an object", &json);
        engine::ForEachField<T>([&](const auto& field) {
            const auto it = json.find(field.name);
            if (it == json.end()) return;
            try {
                it->get_to(value.*(field.member));
            } catch (const detail::exception& e) {
                // Name the member, so the message says where the bad value is.
                throw detail::type_error::create(302, std::string("member \"") + field.name + "\": " + e.what(), &json);
            }
        });
    }
};

}  // namespace nlohmann
