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
// data assets (.asset.json), object templates (.template.json). Each file is loaded once and then shared
// by everything that refers to it, for the rest of the run.
class Resources {
public:
    // The asset of type T at the path, or null when there is none (a file that fails to load logs an
    // error once and reads as none).
    template <class T>
    static T* Load(std::string_view path) {
        return LoadShared<T>(path).get();
    }
    template <class T>
    static std::shared_ptr<T> LoadShared(std::string_view path) {
        return Cast<T>(LoadFile(typeid(KindOf<T>), path));
    }

    // Every asset of type T under the folder and its subfolders, in path order.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (const std::shared_ptr<void>& asset : LoadFolder(typeid(KindOf<T>), folder))
            if (T* typed = Cast<T>(asset).get()) out.push_back(typed);
        return out;
    }

    // Loaded assets live for the run; there is nothing to release.
    static void UnloadUnusedAssets() {}

    // Declares how assets of type T are read from files with these extensions.
    template <class T>
    static bool RegisterKind(std::vector<std::string> extensions,
                             std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string& error)> load) {
        return RegisterKind(typeid(T), std::move(extensions),
                            [load = std::move(load)](const std::filesystem::path& file, const std::string& path,
                                                     std::string& error) -> std::shared_ptr<void> {
                                std::shared_ptr<T> asset = load(file, error);
                                if constexpr (std::is_base_of_v<Asset, T>) {
                                    if (asset) asset->SetResourcePath(path);
                                }
                                return asset;
                            });
    }

    // Declares what stands in for an asset of type T whose file is broken or missing (media: silence, a
    // visible placeholder picture), so that one bad file does not stop a scene from loading. A file that
    // fails to load then logs an error with its path and loads as the stand-in.
    template <class T>
    static bool RegisterStandIn(std::function<std::shared_ptr<T>()> make) {
        return RegisterStandIn(typeid(T), [make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
    }
    // For a reference to an asset that has no file: the stand-in of T's kind with an error naming `path`, or
    // null when the kind has none.
    template <class T>
    static std::shared_ptr<T> StandInFor(std::string_view path) {
        return Cast<T>(StandInFor(typeid(KindOf<T>), path));
    }

    // Forgets every loaded asset (tests).
    static void Clear();
    // The file an asset of type T at the path comes from, or empty.
    template <class T>
    static std::filesystem::path FindFile(std::string_view path) {
        return FindFile(typeid(KindOf<T>), path);
    }

private:
    // Every data asset type loads through the one data-asset kind, then is checked for its type.
    template <class T>
    using KindOf = std::conditional_t<std::is_base_of_v<DataAsset, T>, DataAsset, std::remove_const_t<T>>;
    template <class T>
    static std::shared_ptr<T> Cast(const std::shared_ptr<void>& asset) {
        if constexpr (std::is_base_of_v<DataAsset, T>) {
            return std::dynamic_pointer_cast<T>(std::static_pointer_cast<DataAsset>(asset));
        } else {
            return std::static_pointer_cast<T>(asset);
        }
    }

    using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, const std::string& path,
                                                       std::string& error)>;
    static bool RegisterKind(std::type_index type, std::vector<std::string> extensions, Loader load);
    static bool RegisterStandIn(std::type_index type, std::function<std::shared_ptr<void>()> make);
    static std::shared_ptr<void> StandInFor(std::type_index kind, std::string_view path);
    static std::shared_ptr<void> LoadFile(std::type_index kind, std::string_view path);
    static std::vector<std::shared_ptr<void>> LoadFolder(std::type_index kind, std::string_view folder);
    static std::filesystem::path FindFile(std::type_index kind, std::string_view path);
};

}  // namespace engine
