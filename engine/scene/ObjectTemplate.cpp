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

GameObject* Build(const ObjectTemplate& original, const SceneBuilder::Placement& placement) {
    std::vector<std::string> errors;
    const auto roots = SceneBuilder::Build(original.file(), placement, errors);
    for (const std::string& error : errors) Log::Error("[Resources] " + error);
    return roots.empty() ? nullptr : roots.front();
}

const bool registered [[maybe_unused]] = Resources::RegisterKind<ObjectTemplate>(
    {".template.json"}, [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<ObjectTemplate> {
         std::error_code ec;
         const auto source = std::filesystem::relative(file, AssetsDirectory::Path(), ec);
         return ObjectTemplate::FromFile(file, ec ? file.string() : source.generic_string(), error);
     });

}  // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromFile(const std::filesystem::path& path, const std::string& source,
                                                         std::string& error) {
    std::vector<std::string> errors;
    std::optional<SceneFile> file = SceneFile::Read(path, source, errors);
    if (file && file->roots().size() != 1) errors.push_back(source + ": a template holds exactly one root object");
    if (errors.empty()) {
        // Every field is read once here, into objects that are destroyed again before they wake: the outer
        // batch keeps the build from running their creation hooks.
        Runtime& runtime = Runtime::Get();
        runtime.BeginCreationBatch();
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

GameObject* ObjectTemplate::Instantiate(Transform* parent) const { return Build(*this, {parent, nullptr, {}, {}}); }

GameObject* ObjectTemplate::Instantiate(Vec3 position, Quat rotation, Transform* parent) const {
    return Build(*this, {parent, nullptr, position, rotation});
}

}  // namespace engine
