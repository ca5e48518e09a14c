#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/DataAsset.h"

namespace engine {

// The resource tree under assets/Resources. An asset is named by its path without extension; its type
// picks the file: text assets (.txt .json .csv .xml .bytes), audio clips (.wav), sprites (.png .jpg),
// data assets (.asset.json), object templates (.template.json). Each file is loaded once and then shared.
class Resources {
public:
    // The asset of type T at the path, or null when there is none (a file that fails to load logs an
    // error once and reads as none).
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadFile(typeid(KindOf<T>), path));
    }

    // Every asset of type T under the folder and its subfolders, in path order.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (Asset* asset : LoadFolder(typeid(KindOf<T>), folder))
            if (T* typed = dynamic_cast<T*>(asset)) out.push_back(typed);
        return out;
    }

    // Loaded assets live for the run; there is nothing to release.
    static void UnloadUnusedAssets() {}

    // How one type of asset is read from its files.
    struct Kind {
        std::vector<std::string> extensions;
        std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, std::string& error)> load;
    };
    template <class T>
    static bool RegisterKind(Kind kind) {
        return RegisterKind(typeid(T), std::move(kind));
    }

    // Forgets every loaded asset (tests, or a change of the assets directory before anything was used).
    static void Clear();
    // The file an asset of the type would be read from, or empty when there is none.
    template <class T>
    static std::filesystem::path FindFile(std::string_view path) {
        return FindFile(typeid(KindOf<T>), path);
    }

private:
    // Every data asset type loads through the one data-asset kind.
    template <class T>
    using KindOf = std::conditional_t<std::is_base_of_v<DataAsset, T>, DataAsset, T>;

    static bool RegisterKind(std::type_index type, Kind kind);
    static Asset* LoadFile(std::type_index kind, std::string_view path);
    static std::vector<Asset*> LoadFolder(std::type_index kind, std::string_view folder);
    static std::filesystem::path FindFile(std::type_index kind, std::string_view path);
};

}  // namespace engine
