#pragma once

#include <any>
#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Metadata that tools (an inspector) attach to the declared fields of a type: any value, kept per type and
// field name in the order added. The running game never reads it.
class FieldAnnotations {
public:
    template <class Owner, class A>
    static bool Add(const std::string& field, A annotation) {
        Table()[{std::type_index(typeid(Owner)), field}].emplace_back(std::move(annotation));
        return true;
    }
    // The first annotation of kind A on the field, or null.
    template <class Owner, class A>
    static const A* Find(const std::string& field) {
        for (const std::any& a : Of(typeid(Owner), field))
            if (const A* found = std::any_cast<A>(&a)) return found;
        return nullptr;
    }
    static const std::vector<std::any>& Of(std::type_index owner, const std::string& field) {
        static const std::vector<std::any> kNone;
        const auto it = Table().find({owner, field});
        return it == Table().end() ? kNone : it->second;
    }

private:
    static std::map<std::pair<std::type_index, std::string>, std::vector<std::any>>& Table() {
        static std::map<std::pair<std::type_index, std::string>, std::vector<std::any>> table;
        return table;
    }
};

}  // namespace engine
