#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/FieldReader.h"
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
    // instantiates. On bad bytes: null, and `error` joins the faults, each starting with `source`.
    static std::shared_ptr<ObjectTemplate> FromFile(const std::filesystem::path& file, const std::string& source,
                                                    std::string& error);

    // A copy under `parent`, or at the root of the active scene, with the pose of the file.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // A copy placed at a world position and rotation.
    GameObject* Instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

    const SceneFile& file() const { return file_; }

    // Reading the template's values without building a copy: the first component of the type (or one
    // derived from it) in the tree, depth-first; the component a reference field of one names; and a field
    // of one read into `out` as a copy's field would be (false when the template leaves the field at its
    // default or it does not read).
    const SceneFile::Component* Find(const TypeInfo& type) const;
    template <class C>
    const SceneFile::Component* Find() const {
        return Find(TypeRegistry::Of<C>());
    }
    const SceneFile::Component* Referenced(const SceneFile::Component& from, const std::string& field) const;
    template <class T>
    static bool Read(const SceneFile::Component& description, const std::string& field, T& out) {
        if (!description.fields.contains(field)) return false;
        NoObjectsContext none;
        std::string error;
        return ReadValue(description.fields[field], out, none, error);
    }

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
