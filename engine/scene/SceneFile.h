#pragma once

#include <cstdint>
#include <filesystem>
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
// Ids are local to the file and name objects and components alike; fields refer to them.
class SceneFile {
public:
    struct Component {
        std::optional<int64_t> id;
        const TypeInfo* type = nullptr;
        bool enabled = true;
        Json fields;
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
    };

    // Checks the document: its shape, the component types and field names, unique ids and that every
    // reference names an id of the file. Every fault found goes to `errors`, each naming `source`, the
    // object and the field.
    static std::optional<SceneFile> Parse(const Json& document, std::string source, std::vector<std::string>& errors);
    static std::optional<SceneFile> Read(const std::filesystem::path& file, std::string source,
                                         std::vector<std::string>& errors);

    const std::string& source() const { return source_; }
    const std::vector<Object>& roots() const { return roots_; }

    // "<source>: object "<path>" (id N)" for messages about an object.
    std::string Describe(const Object& object) const;

private:
    std::string source_;
    std::vector<Object> roots_;
};

}  // namespace engine
