#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/scene/SceneFile.h"

namespace engine {

// An object tree kept as a file (*.template.json, the scene file form with exactly one root object).
// Each instantiation makes a fresh copy: new objects and components, with the references inside the
// template pointing into the copy.
class ObjectTemplate : public Asset {
public:
    explicit ObjectTemplate(SceneFile file) : file_(std::move(file)) {}

    // Checks the file, including a trial build that reads every field, so a template that loads always
    // instantiates.
    static std::shared_ptr<ObjectTemplate> FromFile(const std::filesystem::path& file, const std::string& source,
                                                    std::string& error);

    // A copy under `parent`, or at the root of the active scene, with the pose of the file.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // A copy placed at a world position and rotation.
    GameObject* Instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

    const SceneFile& file() const { return file_; }

private:
    SceneFile file_;
};

inline GameObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr) {
    return original.Instantiate(parent);
}
inline GameObject* Instantiate(const ObjectTemplate& original, Vec3 position, Quat rotation,
                               Transform* parent = nullptr) {
    return original.Instantiate(position, rotation, parent);
}

}  // namespace engine
