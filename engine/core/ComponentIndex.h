#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;
struct TypeInfo;

// The components made through the runtime (transforms aside), in one list for each type, from when they are
// added until they are freed. A search for a type looks at the few components of the types that match
// instead of walking every scene. The lists are never destroyed: components freed at exit still leave them.
class ComponentIndex {
public:
    static void Add(Component& c, const TypeInfo& type);
    // Called as the component is freed.
    static void Remove(Component& c);

    // Calls fn(list) for the list of each type that has components in it (not necessarily live ones).
    template <class F>
    static void ForEachType(F&& fn) {
        for (const std::vector<Component*>& list : Lists())
            if (!list.empty()) fn(list);
    }

private:
    static std::vector<std::vector<Component*>>& Lists();
};

}  // namespace engine
