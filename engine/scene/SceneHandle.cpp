/*
 * Copies a scene's handle number, build index and name, then searches the runtime by that number
 * at every use, so no pointer is held that unloading could leave dangling.
 */
#include "engine/scene/SceneHandle.h"

#include "engine/core/Runtime.h"

namespace engine {

SceneHandle::SceneHandle(const Scene* scene) {
    if (!scene) return;
    handle_ = scene->handle();
    buildIndex_ = scene->buildIndex();
    name_ = scene->name();
}

Scene* SceneHandle::Get() const {
    // A default handle holds -1 and matches nothing.
    if (handle_ < 0) return nullptr;
    Runtime& runtime = Runtime::Get();
    if (runtime.persistentScene().handle() == handle_) return &runtime.persistentScene();
    for (const auto& scene : runtime.scenes())
        if (scene->handle() == handle_) return scene.get();
    return nullptr;
}

int SceneHandle::rootCount() const {
    const Scene* scene = Get();
    return scene ? scene->rootCount() : 0;
}

}  // namespace engine
