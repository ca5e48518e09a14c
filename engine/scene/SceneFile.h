#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Json.h"

namespace engine {

// The checked content of a scene or template file: a tree of object descriptions.
//
//     {"objects": [{"id": 1, "name": "Kart", "tag": "Player", "layer": 0, "active": true,
//                   "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//                   "components": [{"id": 2, "type": "CarControl", "enabled": true, "fields": {...}}],
//                   "children": [...]}]}
//
// Ids are local to the file and name objects and components alike; fields refer to them. An entry can place
// a template instead of describing its objects, with changes to some of its components' fields:
//
//     {"template": "Menus/ResultScreens", "name": "Screens", "active": false, "transform": {...},
//      "overrides": [{"path": "Win/Title", "type": "TextLabel", "fields": {"text": "..."}}]}
//
// The template's objects keep ids of their own (the file cannot refer into them) and are made in the same
// creation batch as the file's; an "id" on the entry names the placed copy's root object in the file, and
// "components" are the file's own, added to that root after the template's.
class SceneFile {
public:
    struct Component {
        std::optional<int64_t> id;
        const TypeInfo* type = nullptr;
        bool enabled = true;
        Json fields;
        // The access of each field, in the order of `fields`.
        std::vector<const FieldAccess*> access;
    };
    // A change that an entry placing a template makes to one component of it.
    struct Override {
        // The object inside the template, by names from its root ("" for the root itself).
        std::string path;
        const TypeInfo* type = nullptr;
        // Plain values only: an override cannot refer to objects.
        Json fields;
        // The access of each field, in the order of `fields`.
        std::vector<const FieldAccess*> access;
    };
    struct Object {
        std::optional<int64_t> id;
        std::string name = "GameObject";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        std::vector<Component> components;
        std::vector<Object> children;
        // "Parent/Child" within the file, for messages.
        std::string path;
        // Set when the entry places a template; the name, tag, layer, active flag and pose above are the
        // template root's where the entry gives none, and `components` are added to the template root's.
        std::shared_ptr<const SceneFile> instanceOf;
        std::vector<Override> overrides;
    };

    // Checks the document: its shape, the component types and field names, unique ids and that every
    // reference names an id of the file. Every fault found goes to `errors`, each naming `source`, the
    // object and the field.
    // On bad bytes: no file, and `errors` holds lines starting with `source` (the JSON reader's line and
    // column where the text is at fault); a file over 16 MiB or nested deeper than 128 levels is refused
    // unread. Never throws.
    static std::optional<SceneFile> Parse(const Json& document, std::string source, std::vector<std::string>& errors);
    // The same, taking the fields' values out of the document instead of copying them.
    static std::optional<SceneFile> Parse(Json&& document, std::string source, std::vector<std::string>& errors);
    static std::optional<SceneFile> Read(const std::filesystem::path& file, std::string source,
                                         std::vector<std::string>& errors);

    SceneFile() = default;
    SceneFile(SceneFile&&) = default;
    SceneFile& operator=(SceneFile&&) = default;
    SceneFile(const SceneFile&) = default;
    SceneFile& operator=(const SceneFile&) = default;
    // Drops the fields' values from their leaves up (see ReleaseJson).
    ~SceneFile();

    const std::string& source() const { return source_; }
    const std::vector<Object>& roots() const { return roots_; }

    // "<source>: object "<path>" (id N)" for messages about an object.
    std::string Describe(const Object& object) const;

private:
    std::string source_;
    std::vector<Object> roots_;
};

}  // namespace engine
