#pragma once

namespace engine {

class GameObject;
class Scene;
class Transform;

// Where objects hang: under a parent transform, or at the root of a scene; every object of a subtree
// belongs to its root's scene. Moves only the links; activity and hooks are the activation's.
class Hierarchy {
public:
    // Links a new object under `parent`, or at the root of `scene` when it has none.
    static void Place(GameObject& go, Transform* parent, Scene& scene);
    // Moves `go` under `parent`, or to the root of its own scene (`fallback` when it has none).
    static void Reparent(GameObject& go, Transform* parent, Scene& fallback);
    // Moves a root object to the root of another scene; objects with a parent stay.
    static void MoveToScene(GameObject& go, Scene& scene);
    // Takes `go` off its parent or off its scene's roots.
    static void Detach(GameObject& go);

private:
    static void AttachToScene(GameObject& go, Scene& scene);
    static void SetSceneOfSubtree(GameObject& go, Scene* scene);
};

}  // namespace engine
