/*
 * Resolves a slash-separated path by matching its first name against root objects and leaving the
 * remainder to Transform::Find.
 */
#include "engine/automation/WidgetPath.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

GameObject* FindIn(const Scene& scene, const std::string& root, const std::string& rest) {
    for (GameObject* go : scene.rootObjects()) {
        if (!go->alive() || go->name() != root) continue;
        if (rest.empty()) return go;
        // A root that lacks the rest does not end the search: of two roots named "Canvas", the
        // second is tried too.
        if (Transform* t = go->transform().Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

GameObject* WidgetPath::Find(const std::string& path) {
    if (path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    // "Canvas/Menu" splits into "Canvas" and "Menu"; without a slash the rest is empty and the
    // root itself is the answer.
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    Runtime& runtime = Runtime::Get();
    for (const auto& scene : runtime.scenes())
        if (GameObject* go = FindIn(*scene, root, rest)) return go;
    return FindIn(runtime.persistentScene(), root, rest);
}

}  // namespace engine
