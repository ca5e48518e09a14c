#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneFile.h"

namespace engine {

// Makes the objects a scene or template file describes: every object and component first, then the
// fields with their references resolved to the new objects (an entry that places a template has the
// template's objects made the same way, inside the same batch, then its overrides set), then (closing the
// creation batch) the creation hooks in priority order. All or nothing: when a field cannot be read, everything made so far
// is destroyed before any hook ran, and `errors` names the file, object and field.
class SceneBuilder {
public:
    struct Placement {
        // Under this parent, or at the root of `scene` (the active scene when that is null too).
        Transform* parent = nullptr;
        Scene* scene = nullptr;
        // A world pose for the root objects; otherwise their pose in the file, relative to the parent.
        std::optional<Vec3> position;
        std::optional<Quat> rotation;
    };

    // The root objects made, or nothing on an error.
    static std::vector<GameObject*> Build(const SceneFile& file, const Placement& placement,
                                          std::vector<std::string>& errors);
    // The first root object made (a template's only one), or null on an error; builds as Build does.
    static GameObject* BuildRoot(const SceneFile& file, const Placement& placement, std::vector<std::string>& errors);
};

}  // namespace engine
