// Makes the map scenes and the maps' data assets from the short map descriptions in tools/mapgen/maps:
//     kartrace_mapgen <descriptions dir> <assets dir>            writes Scenes/Maps/<scene>.scene.json and
//                                                                 Resources/DataAssets/Maps/<map name>.asset.json
//                                                                 (and Resources/Cinematics/<scene>Intro.anim.json)
//     kartrace_mapgen --check <descriptions dir> <assets dir>    fails when a written file differs
//     kartrace_mapgen --stats <descriptions dir>                  prints each track's length and tightest turn
// and with the scenes the maps' baked navigation meshes (Resources/NavMeshes) and the files their pieces
// share (Resources/Pieces).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "../common/GeneratedFiles.h"
#include "MapDescription.h"
#include "MapIntro.h"
#include "MapLayout.h"
#include "MapNavMesh.h"
#include "MapPieces.h"
#include "MapSceneWriter.h"
#include "SceneJson.h"
#include "engine/data/Json.h"

namespace fs = std::filesystem;

namespace {

// Writes, or in check mode compares; false when a checked file differs or a write fails.
bool Emit(const fs::path& file, const std::string& text, bool check) {
    tools::GeneratedFiles files("kartrace_mapgen", check);
    files.Bytes(file, text);
    return files.ok();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args[0] == "--check";
    const bool stats = !args.empty() && args[0] == "--stats";
    if (check || stats) args.erase(args.begin());
    if (args.size() != (stats ? 1u : 2u)) {
        std::cerr << "usage: kartrace_mapgen [--check] <descriptions dir> <assets dir> | --stats <descriptions dir>\n";
        return 2;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(args[0]))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::cerr << "no map descriptions in " << args[0] << "\n";
        return 1;
    }

    bool ok = true;
    const fs::path assets = stats ? fs::path() : fs::path(args[1]);
    for (const fs::path& file : files) {
        std::string text, error;
        engine::Json json;
        if (!tools::ReadFile(file, text) || !engine::ParseJson(text, json, &error)) {
            std::cerr << file.string() << ": " << (error.empty() ? "cannot read" : error) << "\n";
            ok = false;
            continue;
        }
        std::vector<std::string> errors;
        auto description = MapDescription::Parse(json, file.string(), errors);
        MapLayout layout;
        if (description && !MapLayout::Build(*description, layout, errors)) description.reset();
        if (description) MapPieces::RouteAround(*description, layout);
        if (!description) {
            for (const std::string& e : errors) std::cerr << file.string() << ": " << e << "\n";
            ok = false;
            continue;
        }
        if (stats) {
            std::printf("%s: length %.0f, %zu control points, tightest turn radius %.0f at %.3f, %zu route points\n",
                        description->scene.c_str(), layout.length, layout.controlPoints.size(), layout.minRadius,
                        layout.minRadiusAt, layout.route.size());
            continue;
        }
        engine::Json scene = MapSceneWriter::Scene(*description, layout);
        // The result screens (win, lose, unlock popup, rating prompt, world ranking) are one template, placed.
        scene["objects"].push_back({{"template", "Menus/ResultScreens"}});
        const engine::Json asset = MapSceneWriter::MapDataAsset(*description);
        ok &= Emit(assets / "Scenes" / "Maps" / (description->scene + ".scene.json"), SceneJson::Text(scene), check);
        ok &= Emit(assets / "Resources" / MapSceneWriter::MapDataPath(*description) += ".asset.json",
                   SceneJson::Text(asset), check);
        std::string bakeError;
        const std::string navMesh = MapNavMesh::Bake(*description, layout, bakeError);
        if (navMesh.empty()) {
            std::cerr << file.string() << ": " << bakeError << "\n";
            ok = false;
        } else {
            ok &= Emit(assets / "Resources" / (MapNavMesh::Path(*description) + ".bytes"), navMesh + "\n", check);
        }
        if (description->introCinematic)
            ok &= Emit(assets / "Resources" / (MapIntro::ClipPath(*description) + ".anim.json"),
                       SceneJson::Text(MapIntro::Clip(layout)), check);
    }
    if (!stats)
        for (const auto& [path, json] : MapPieces::SharedFiles())
            ok &= Emit(assets / "Resources" / (path + ".json"), SceneJson::Text(json), check);
    return ok ? 0 : 1;
}
