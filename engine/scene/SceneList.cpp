/*
 * Turns scenes.json into an ordered list and answers lookups by index, name or path. A scene's
 * build index is its position in the list, so the order in the file matters.
 */
#include "engine/scene/SceneList.h"

#include "engine/core/Log.h"
#include "engine/data/InputFile.h"
#include "engine/data/Json.h"

namespace engine {

SceneList SceneList::Read(const std::filesystem::path& scenesDirectory) {
    SceneList list;
    list.directory_ = scenesDirectory;
    const std::filesystem::path file = scenesDirectory / "scenes.json";
    std::string text;
    std::string error;
    if (!InputFile::Read(file, InputFile::kDataLimit, text, error)) {
        Log::Error("[SceneManager] No scene list " + file.string() + ": it " + error);
        return list;
    }
    Json document;
    // The order of the tests matters: the key is looked up only once the document is known to be
    // an object that has it.
    if (!ParseJson(text, document, &error) || !document.is_object() || !document.contains("scenes") ||
        !document["scenes"].is_array()) {
        Log::Error("[SceneManager] " + file.string() + " is not a list {\"scenes\": [...]}" +
                   (error.empty() ? "" : ": " + error));
        return list;
    }
    // A bad entry is skipped and takes no index: in ["Main", "", "Home"], Home gets index 1.
    for (const Json& entry : document["scenes"]) {
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            Log::Error("[SceneManager] " + file.string() + ": a scene entry is a path such as \"Main\"");
            continue;
        }
        const std::string path = entry.get<std::string>();
        // "Maps/Forest" is split at position 4 and gives the name "Forest"; a path with no slash
        // is its own name.
        const size_t slash = path.rfind('/');
        list.entries_.push_back({path, slash == std::string::npos ? path : path.substr(slash + 1)});
    }
    return list;
}

const SceneList::Entry* SceneList::At(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < count() ? &entries_[static_cast<size_t>(buildIndex)] : nullptr;
}

// The first match wins, so when two folders hold scenes of the same name, the later one is reached
// by its path.
int SceneList::IndexOf(const std::string& nameOrPath) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == nameOrPath || entries_[i].path == nameOrPath) return static_cast<int>(i);
    return -1;
}

std::filesystem::path SceneList::FileOf(int buildIndex) const {
    const Entry* entry = At(buildIndex);
    return entry ? directory_ / (entry->path + ".scene.json") : std::filesystem::path();
}

}  // namespace engine
