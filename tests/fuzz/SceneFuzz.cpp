// Scene and template files: read and checked, then built the way a scene load builds them (every field
// read, references resolved, assets named in fields loaded from the committed tree), and destroyed again
// before any creation hook runs. The scene list is read from the same bytes.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneList.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

namespace {

void RequireNamed(const std::vector<std::string>& errors, const std::string& source) {
    for (const std::string& error : errors) fuzz::Require(error.starts_with(source), "every error names the file");
}

}  // namespace

KARTRACE_FUZZ_TARGET(scene) {
    fuzz::AssetsScope assets(fuzz::SourceAssets());
    engine::Runtime& runtime = engine::Runtime::Get();

    const auto file = fuzz::WriteScratch("Scenes/Fuzz.scene.json", bytes);
    const std::string source = "Scenes/Fuzz.scene.json";
    std::vector<std::string> errors;
    std::optional<engine::SceneFile> scene = engine::SceneFile::Read(file, source, errors);
    fuzz::Require(scene.has_value() == errors.empty(), "a scene file reads, or says why not");
    RequireNamed(errors, source);
    if (scene) {
        // The outer batch keeps every creation hook from running; unloading destroys what was made.
        runtime.BeginCreationBatch();
        engine::Scene& made = runtime.CreateScene("Fuzz", -1);
        engine::SceneBuilder::Build(*scene, {nullptr, &made, {}, {}}, errors);
        RequireNamed(errors, source);
        runtime.UnloadScene(made);
        runtime.EndCreationBatch();
    }

    std::string error;
    const auto original = engine::ObjectTemplate::FromFile(file, "Fuzz.template.json", error);
    fuzz::Require(original ? error.empty() : error.starts_with("Fuzz.template.json"),
                  "a template loads, or says why not, naming the file");

    const auto list = fuzz::WriteScratch("Scenes/scenes.json", bytes);
    const engine::SceneList scenes = engine::SceneList::Read(list.parent_path());
    for (int i = 0; i < scenes.count(); ++i) scenes.FileOf(i);
}
