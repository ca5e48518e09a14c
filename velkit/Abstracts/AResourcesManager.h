#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/data/Json.h"

// Loads assets shipped in the resource tree: one by path, every one of a type in a folder keyed by name,
// numbered sequences and JSON text assets. With the configuration's VKResourceLoad log category on, each
// folder load reports how many assets it produced.
class AResourcesManager {
public:
    AResourcesManager() = delete;

    // The asset of type T at the path, or none.
    template <class T>
    static T* Load(const std::string& path) {
        return engine::Resources::Load<T>(path);
    }

    // Every asset of type T under the folder, by asset name; a later asset of the same name replaces an
    // earlier one.
    template <class T>
    static std::map<std::string, T*> LoadDictionary(const std::string& path) {
        std::map<std::string, T*> dictionary;
        for (T* asset : engine::Resources::LoadAll<T>(path)) dictionary[asset->name()] = asset;
        DebugLog(LoadLine(path, dictionary.size(), TypeName<T>()));
        return dictionary;
    }

    // The assets `path` + index, from `startIndex` up to the first missing index.
    template <class T>
    static std::vector<T*> LoadIterator(const std::string& path, int startIndex = 0) {
        std::vector<T*> assets;
        for (int index = startIndex;; ++index) {
            T* asset = engine::Resources::Load<T>(path + std::to_string(index));
            if (!asset) break;
            assets.push_back(asset);
        }
        DebugLog(LoadLine(path, assets.size(), TypeName<T>()));
        return assets;
    }

    // T read from the JSON text asset at `file`, or T's empty value when there is none. Text that does not
    // read as T is the caller's error.
    template <class T>
    static T LoadJson(const std::string& file) {
        const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>(file);
        if (!text) {
            DebugLog("[JSON]: " + file + " not found !");
            return T{};
        }
        T value{};
        std::string error;
        if (!engine::ReadJson(text->text(), value, &error)) throw std::runtime_error(file + ": " + error);
        return value;
    }

    template <class T>
    static void DebugCheckNbResources(const std::string& /*path*/, int /*nb*/) {}

    static void UnloadUnusedAssets();

private:
    // The line of the VKResourceLoad category; nothing when it is off (or before the hub exists).
    static void DebugLog(const std::string& message);
    static std::string LoadLine(const std::string& path, size_t count, const std::string& typeName);
    // The short name of a type, without its namespace.
    static std::string ShortTypeName(const char* mangled);
    template <class T>
    static std::string TypeName() {
        return ShortTypeName(typeid(T).name());
    }
};
