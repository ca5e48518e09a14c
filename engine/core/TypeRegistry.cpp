/*
 * Keeps one TypeInfo per C++ type, owned by the table behind Entries(), and a second table that
 * maps registered names to those same objects. Entry() makes a missing entry on demand, so a base
 * named in DerivesFrom may register later and fill in the same object. Both tables are
 * function-local statics because registration runs during static initialisation, in no fixed order
 * across source files.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const std::function<void(Component&)>* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(methodName);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

namespace {
std::map<std::type_index, std::unique_ptr<TypeInfo>>& Entries() {
    static std::map<std::type_index, std::unique_ptr<TypeInfo>> entries;
    return entries;
}

std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    // The demangler allocates with malloc, so the buffer is freed here, after the copy; on failure
    // it is null, which free accepts.
    std::free(out);
    return result;
}
}  // namespace

uint32_t TypeInfo::NextCastTarget() {
    static uint32_t next = 0;
    return next++;
}

TypeInfo& TypeRegistry::Entry(std::type_index type) {
    auto& entries = Entries();
    auto it = entries.find(type);
    if (it != entries.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->type = type;
    info->name = Demangle(type.name());
    info->casts.assign(TypeInfo::kCastSlots, TypeInfo::kUnknownCast);
    // Taken before the move: the map owns the pointer, while the object stays where it is.
    TypeInfo& ref = *info;
    entries.emplace(type, std::move(info));
    return ref;
}

std::unordered_map<std::string, TypeInfo*>& TypeRegistry::ByName() {
    static std::unordered_map<std::string, TypeInfo*> byName;
    return byName;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto& byName = ByName();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& entries = Entries();
    auto it = entries.find(type);
    return it == entries.end() ? nullptr : it->second.get();
}

}  // namespace engine
