/*
 * Loads object templates from their files, makes copies of them in a scene and answers look-ups in
 * their data. A loader registered during static initialisation goes through FromFile, which
 * accepts a file only if it parses, has one root and passes a trial build. From then on the parsed
 * file is the state the methods share: Instantiate hands it to SceneBuilder for a fresh copy,
 * while Find and Referenced walk it without creating objects.
 */
#include "engine/scene/ObjectTemplate.h"

#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {

std::string Joined(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& error : errors) text += (text.empty() ? "" : "; ") + error;
    return text;
}

// Build faults go to the log one by one, so a caller of Instantiate learns of a failure only
// through the null root.
GameObject* Build(const ObjectTemplate& original, const SceneBuilder::Placement& placement) {
    std::vector<std::string> errors;
    GameObject* root = SceneBuilder::BuildRoot(original.file(), placement, errors);
    for (const std::string& error : errors) Log::Error("[Resources] " + error);
    return root;
}

const bool registered [[maybe_unused]] = Resources::RegisterKind<ObjectTemplate>(
    {".template.json"}, [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<ObjectTemplate> {
         // Resource files are found under the assets folder, so the path relative to it is the file's own.
         const auto source = file.lexically_relative(AssetsDirectory::Path());
         // No relative path exists when the two have different roots; the result is then empty and
         // the full path names the file in messages.
         return ObjectTemplate::FromFile(file, source.empty() ? file.string() : source.generic_string(), error);
     });

}  // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromFile(const std::filesystem::path& path, const std::string& source,
                                                         std::string& error) {
    std::vector<std::string> errors;
    std::optional<SceneFile> file = SceneFile::Read(path, source, errors);
    if (file && file->roots().size() != 1) errors.push_back(source + ": a template holds exactly one root object");
    // An empty list also proves that `file` has a value with a single root, which the dereferences
    // below rely on.
    if (errors.empty()) {
        // Every field is read once here, into objects that are destroyed again before they wake: the outer
        // batch keeps the build from running their creation hooks.
        Runtime& runtime = Runtime::Get();
        runtime.BeginCreationBatch();
        // With neither parent nor scene the objects would go to the active scene, so the
        // persistent one is named. After a failed build `roots` is empty, because the builder has
        // already destroyed what it made.
        const auto roots = SceneBuilder::Build(*file, {nullptr, &runtime.persistentScene(), {}, {}}, errors);
        for (GameObject* root : roots) runtime.DestroyImmediate(*root);
        runtime.EndCreationBatch();
    }
    if (!errors.empty()) {
        error = Joined(errors);
        return nullptr;
    }
    return std::make_shared<ObjectTemplate>(std::move(*file));
}

namespace {

// Walks from the type up its bases and compares addresses, so a type also counts as itself.
bool IsA(const TypeInfo* type, const TypeInfo& wanted) {
    for (; type; type = type->base)
        if (type == &wanted) return true;
    return false;
}

// An object's own components come before those of its children. For an entry that places another
// template, this sees the components the entry adds, not those inside that template.
template <class Match>
const SceneFile::Component* FindIn(const SceneFile::Object& object, const Match& match) {
    for (const SceneFile::Component& component : object.components)
        if (match(component)) return &component;
    for (const SceneFile::Object& child : object.children)
        if (const SceneFile::Component* found = FindIn(child, match)) return found;
    return nullptr;
}

}  // namespace

const SceneFile::Component* ObjectTemplate::Find(const TypeInfo& type) const {
    for (const SceneFile::Object& root : file_.roots())
        if (const auto* found = FindIn(root, [&](const SceneFile::Component& c) { return IsA(c.type, type); })) return found;
    return nullptr;
}

// The field must have the form {"component": 7}, with no second member. Any other form, or an id
// no component carries, gives null. The result points into this template's file.
const SceneFile::Component* ObjectTemplate::Referenced(const SceneFile::Component& from, const std::string& field) const {
    if (!from.fields.contains(field)) return nullptr;
    const Json& reference = from.fields[field];
    if (!reference.is_object() || reference.size() != 1 || !reference.contains("component") ||
        !reference["component"].is_number_integer())
        return nullptr;
    const int64_t id = reference["component"].get<int64_t>();
    for (const SceneFile::Object& root : file_.roots())
        if (const auto* found = FindIn(root, [&](const SceneFile::Component& c) { return c.id == id; })) return found;
    return nullptr;
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const { return Build(*this, {parent, nullptr, {}, {}}); }

GameObject* ObjectTemplate::Instantiate(Vec3 position, Quat rotation, Transform* parent) const {
    return Build(*this, {parent, nullptr, position, rotation});
}

}  // namespace engine
