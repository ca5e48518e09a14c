#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

// Scene-object helpers: child search by name, child creation, layers, materials and fades.
class ZdObjectExtensions {
public:
    // Searches cover inactive children too. On a miss with `assert` an error is logged:
    // "<name> do not have object <n>"; the result is returned either way.
    // The first direct child named `n`.
    static engine::GameObject* GetChildObjectByName(const engine::GameObject& that, const std::string& n,
                                                    bool assert = true);
    // The first direct child whose name begins with `n`.
    static engine::GameObject* GetChildObjectByNameStart(const engine::GameObject& that, const std::string& n,
                                                         bool assert = true);
    // The first descendant named `n`, depth-first in child order (a child before its own children).
    static engine::GameObject* GetChildObjectByNameRec(const engine::GameObject& that, const std::string& n,
                                                       bool assert = true);
    // Every descendant named `n` in that order, without looking inside a match.
    static std::vector<engine::GameObject*> GetChildObjectsByNameRec(const engine::GameObject& that,
                                                                     const std::string& n, bool assert = true);

    // An empty child named `n`, its world position kept.
    static engine::GameObject& AddObject(engine::GameObject& that, const std::string& n);
    // A child with a UI rectangle of `x` by `y`, at local position zero and scale one.
    static engine::GameObject& AddObjectRT(engine::GameObject& that, const std::string& n, float x = 100.0f,
                                           float y = 100.0f);
    // The layer of `that` and of all its descendants.
    static void SetLayerRec(engine::GameObject& that, int layer);
    // Every renderer of `that` and its active descendants draws `mat` in all its slots.
    static void ChangeAllMaterial(engine::GameObject& that, const std::shared_ptr<engine::Material>& mat);
    // Each image and text of `that` and its active descendants: its running tweens completed, then its
    // alpha tweened to `fade` over `time` seconds.
    static void FadeAll(engine::GameObject& that, float fade, float time);

private:
    static void _AssertObject(const engine::GameObject& that, const engine::GameObject* t, const std::string& n,
                              bool assert);
};
