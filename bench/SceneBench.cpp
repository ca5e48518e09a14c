/*
 * Times copying an object template and destroying the copy. The template is written as JSON to a
 * temporary assets folder and loaded once by name, so file reading and parsing stay outside the
 * timed loop.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ObjectTemplate.h"

namespace {

// A template of a root with `children` children, each with a child of its own.
std::string TreeTemplate(int children) {
    std::string objects;
    for (int i = 0; i < children; ++i) {
        if (i) objects += ",";
        // Ids count up from 10, clear of the root's 1.
        objects += R"({"id": )" + std::to_string(10 + i) + R"(, "name": "Part", "transform": {"position": [1, 0, 0]},
                       "children": [{"name": "Leaf", "transform": {"rotation": [0, 45, 0]}}]})";
    }
    return R"({"objects": [{"id": 1, "name": "Kart", "children": [)" + objects + "]}]}";
}

void BM_InstantiateTemplate(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kartrace-bench-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    std::filesystem::create_directories(dir / "Resources");
    std::ofstream(dir / "Resources" / "Tree.template.json") << TreeTemplate(static_cast<int>(state.range(0)));
    engine::AssetsDirectory::Set(dir);
    engine::Runtime::Get().Reset();
    const engine::ObjectTemplate* tree = engine::Resources::Load<engine::ObjectTemplate>("Tree");
    for (auto _ : state) {
        engine::GameObject* copy = tree->Instantiate();
        // Destroying each copy at once keeps the scene from growing, and its cost is part of the
        // figure.
        engine::DestroyImmediate(*copy);
    }
    // Counts objects: the root plus a part and a leaf per child, so 50 children make 101 per copy.
    state.SetItemsProcessed(state.iterations() * (1 + 2 * state.range(0)));
    engine::Runtime::Get().Reset();
    // The assets directory is global, so it goes back to the default before the folder is removed.
    engine::AssetsDirectory::Set(engine::AssetsDirectory::Default());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateTemplate)->Arg(5)->Arg(50);

}  // namespace
