#pragma once

namespace engine {

// Proof of being one of the runtime's own pieces. The object model's calls that move an object through its
// life (bind a component, mark it awoken, started or dying, set an object's activity, link it into a parent
// or a scene, invalidate it) take one, so only those pieces can make them; everything else goes through the
// runtime's public operations, which keep the hooks and the flags in step.
class LifecycleKey {
    friend class Runtime;
    friend class ObjectRegistry;
    friend class Hierarchy;
    friend class Activation;
    friend class StartQueue;
    friend class DestroyQueue;
    LifecycleKey() = default;
};

}  // namespace engine
