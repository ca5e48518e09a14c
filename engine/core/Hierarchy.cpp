/*
 * Keeps each object's place in the tree, either under a parent transform or among the roots of a
 * scene. Reparent and MoveToScene detach before they attach, then carry the scene pointer down the
 * subtree so that children agree with their root.
 */
#include "engine/core/Hierarchy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

void Hierarchy::Place(GameObject& go, Transform* parent, Scene& scene) {
    if (parent) {
        go.transform().LinkUnder(*parent, LifecycleKey{});
        go.SetScene(parent->gameObject().scene(), LifecycleKey{});
    } else {
        AttachToScene(go, scene);
    }
}

void Hierarchy::Reparent(GameObject& go, Transform* parent, Scene& fallback) {
    // An object that loses its parent stays in the scene it was in; `fallback` serves only one
    // that had none.
    Scene* scene = go.scene();
    Detach(go);
    if (parent) {
        go.transform().LinkUnder(*parent, LifecycleKey{});
        SetSceneOfSubtree(go, parent->gameObject().scene());
    } else {
        AttachToScene(go, scene ? *scene : fallback);
    }
}

void Hierarchy::MoveToScene(GameObject& go, Scene& scene) {
    // A child is left alone, because its scene follows from its parent.
    if (go.transform().parent() || go.scene() == &scene) return;
    Detach(go);
    AttachToScene(go, scene);
}

void Hierarchy::Detach(GameObject& go) {
    Transform& t = go.transform();
    // A child is unlinked from its parent and never looked up among the scene's roots.
    if (t.parent())
        t.Unlink(LifecycleKey{});
    else if (Scene* scene = go.scene())
        scene->RemoveRoot(go, LifecycleKey{});
}

void Hierarchy::AttachToScene(GameObject& go, Scene& scene) {
    scene.AddRoot(go, LifecycleKey{});
    SetSceneOfSubtree(go, &scene);
}

void Hierarchy::SetSceneOfSubtree(GameObject& go, Scene* scene) {
    go.SetScene(scene, LifecycleKey{});
    for (Transform* child : go.transform().children()) SetSceneOfSubtree(child->gameObject(), scene);
}

}  // namespace engine
