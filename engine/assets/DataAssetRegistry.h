#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/FieldReader.h"

namespace engine {

// A registered data asset type: its name in data files, how to make one and its fields.
struct DataAssetType {
    std::string name;
    std::function<std::unique_ptr<DataAsset>()> create;
    std::vector<std::pair<std::string, std::unique_ptr<FieldReader<DataAsset>>>> fields;

    const FieldReader<DataAsset>* FindField(const std::string& fieldName) const;
};

// The data asset types. A data file (*.asset.json) names its type and gives fields by name:
//     {"type": "KartData", "fields": {"speed": 12.5, "icon": "Sprites/Karts/Red"}}
// A type registers once, in its .cpp: ENGINE_DATA_ASSET(KartData); its fields are its static Fields().
class DataAssetRegistry {
public:
    template <class T>
    static bool Register(const std::string& name) {
        static_assert(std::is_base_of_v<DataAsset, T>, "a data asset type derives from engine::DataAsset");
        auto type = std::make_unique<DataAssetType>();
        type->name = name;
        type->create = [] { return std::unique_ptr<DataAsset>(new T()); };
        if constexpr (HasFields<T>) {
            std::apply(
                [&](const auto&... field) {
                    (type->fields.emplace_back(field.name, MakeReader<T>(field)), ...);
                },
                T::Fields());
        }
        Add(std::move(type));
        return true;
    }

    static const DataAssetType* Find(const std::string& name);
    // Makes the data asset a data file describes; null with `error` naming the field at fault.
    static std::unique_ptr<DataAsset> Read(const Json& document, std::string& error);
    // The same from a file (the resource tree's reader of *.asset.json). On bad bytes: null and `error`
    // (the JSON reader's line and column, or the field at fault); at most 16 MiB and 128 levels of nesting.
    static std::shared_ptr<DataAsset> ReadFile(const std::filesystem::path& file, std::string& error);

private:
    template <class T, class Owner, class Member>
    static std::unique_ptr<FieldReader<DataAsset>> MakeReader(const DeclaredField<Owner, Member>& field) {
        return std::make_unique<MemberFieldReader<DataAsset, T, Owner, Member>>(field.member);
    }
    static void Add(std::unique_ptr<DataAssetType> type);
};

}  // namespace engine

#define ENGINE_DATA_ASSET(Type)                                               \
    static const bool engine_data_asset_##Type [[maybe_unused]] = \
        ::engine::DataAssetRegistry::Register<Type>(#Type)
