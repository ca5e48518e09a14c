#include "engine/core/SceneSearch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Depth-first over the object's components (the transform aside) and then its children's, until `fn` is true.
template <class F>
bool Visit(GameObject& go, const F& fn, bool includeInactive) {
    if (!go.alive() || (!includeInactive && !go.activeInHierarchy())) return false;
    for (auto& c : go.components()) {
        if (!c->alive() || c.get() == &go.transform()) continue;
        if (fn(*c)) return true;
    }
    for (Transform* child : go.transform().children())
        if (Visit(child->gameObject(), fn, includeInactive)) return true;
    return false;
}

GameObject* Named(GameObject& go, const std::string& name) {
    if (!go.activeInHierarchy() || !go.alive()) return nullptr;
    if (go.name() == name) return &go;
    for (Transform* child : go.transform().children())
        if (GameObject* found = Named(child->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace

template <class F>
bool SceneSearch::ForEachRoot(F&& visit) const {
    for (GameObject* root : persistent_.rootObjects())
        if (visit(*root)) return true;
    for (const auto& scene : scenes_)
        for (GameObject* root : scene->rootObjects())
            if (visit(*root)) return true;
    return false;
}

void SceneSearch::ForEachComponent(const std::function<void(Component&)>& fn, bool includeInactive) const {
    const auto all = [&](Component& c) {
        fn(c);
        return false;
    };
    ForEachRoot([&](GameObject& root) { return Visit(root, all, includeInactive); });
}

Component* SceneSearch::FindComponent(const std::function<bool(Component&)>& match, bool includeInactive) const {
    Component* found = nullptr;
    const auto probe = [&](Component& c) {
        if (match(c)) found = &c;
        return found != nullptr;
    };
    ForEachRoot([&](GameObject& root) { return Visit(root, probe, includeInactive); });
    return found;
}

GameObject* SceneSearch::FindObject(const std::string& name) const {
    GameObject* found = nullptr;
    ForEachRoot([&](GameObject& root) { return (found = Named(root, name)) != nullptr; });
    return found;
}

}  // namespace engine
