/*
 * Searches the loaded scenes for components and objects by walking them root by root. ForEachRoot
 * feeds the roots to Visit or Named, and a hit in either stops the whole walk. FindComponentOfType
 * tries the component index first and must agree with that walk, so Reaches repeats Visit's
 * conditions from the component upwards; a change to one needs the same change in the other.
 */
#include "engine/core/SceneSearch.h"

#include <algorithm>

#include "engine/core/ComponentIndex.h"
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
    // Answers false for each component so that the walk runs to its end. `fn` is called while the
    // root lists are being iterated, so it must not add or remove roots.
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

bool SceneSearch::Reaches(const Component& c, bool includeInactive) const {
    const GameObject* top = &c.gameObject();
    if (!c.alive() || static_cast<const Component*>(&top->transform()) == &c) return false;
    for (;;) {
        if (!top->alive() || (!includeInactive && !top->activeInHierarchy())) return false;
        const Transform* parent = top->transform().parent();
        if (!parent) break;
        top = &parent->gameObject();
    }
    const Scene* scene = top->scene();
    // The scene is only compared by address until it is known to be loaded; a null one ends here,
    // before anything is read from it.
    const bool loaded = scene == &persistent_ ||
                        std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    if (!loaded) return false;
    const auto& roots = scene->rootObjects();
    return std::find(roots.begin(), roots.end(), top) != roots.end();
}

Component* SceneSearch::FindComponentOfType(const std::function<bool(Component&)>& isOfType, bool includeInactive) const {
    // Past this many components of the matching types, the walk (which stops at the first) costs less.
    constexpr size_t kMostLookedAt = 16;
    Component* found = nullptr;
    size_t lookedAt = 0;
    bool walk = false;
    ComponentIndex::ForEachType([&](const std::vector<Component*>& list) {
        // The callback has no result with which to stop ForEachType, so the remaining lists are
        // passed over once the walk is chosen.
        if (walk) return;
        // A live one stands for its type (a type matches or not as a whole).
        const auto live = std::find_if(list.begin(), list.end(), [](const Component* c) { return c->alive(); });
        if (live == list.end() || !isOfType(**live)) return;
        // Whole lists count, dead or unreachable components included: lists of 10 and 6 make 16
        // and are looked at, 10 and 7 make 17 and send the search to the walk.
        lookedAt += list.size();
        if (lookedAt > kMostLookedAt) {
            walk = true;
            return;
        }
        for (Component* c : list) {
            if (!Reaches(*c, includeInactive)) continue;
            if (found) {
                // Which of two comes first is the walk's to say.
                walk = true;
                return;
            }
            found = c;
        }
    });
    // With exactly one reachable component order cannot matter, and with none the walk would come
    // up empty too, so `found` stands in both cases.
    return walk ? FindComponent(isOfType, includeInactive) : found;
}

GameObject* SceneSearch::FindObject(const std::string& name) const {
    GameObject* found = nullptr;
    ForEachRoot([&](GameObject& root) { return (found = Named(root, name)) != nullptr; });
    return found;
}

}  // namespace engine
