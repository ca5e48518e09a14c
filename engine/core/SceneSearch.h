#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

// The search order over loaded scenes: the persistent scene first, then the others in load order; in each,
// root objects in sibling order, depth-first. Inactive objects (and what lies under them) are skipped unless
// asked for; transforms are not components to a search.
class SceneSearch {
public:
    SceneSearch(const Scene& persistent, const std::vector<std::unique_ptr<Scene>>& scenes)
        : persistent_(persistent), scenes_(scenes) {}

    // The first component that `match` accepts, or null.
    Component* FindComponent(const std::function<bool(Component&)>& match, bool includeInactive) const;
    // The same for a match that depends on the component's type alone: the components of the matching types
    // are looked at in the component index, and the scenes are walked only when more than one of them is
    // one that the walk would find (or when the matching types have many components).
    Component* FindComponentOfType(const std::function<bool(Component&)>& isOfType, bool includeInactive) const;
    void ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive) const;
    // The first active object of the name, or null.
    GameObject* FindObject(const std::string& name) const;

private:
    // Whether the walk reaches the component and offers it to a match: it is live and not a transform, its
    // object and every one above it are live (and active, unless inactive ones are asked for), and the
    // topmost is a root of a loaded scene.
    bool Reaches(const Component& c, bool includeInactive) const;
    // Calls `visit` on each root in order until it returns true.
    template <class F>
    bool ForEachRoot(F&& visit) const;

    const Scene& persistent_;
    const std::vector<std::unique_ptr<Scene>>& scenes_;
};

}  // namespace engine
