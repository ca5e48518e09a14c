/*
 * Builds typed records from JSON. Types register during static initialisation and land in one map
 * by name; ReadFile, registered as the reader of .asset.json files, parses the text and hands it
 * to Read, which finds the type, creates an instance and lets the reader of each given field fill
 * in its member. The first error abandons the whole asset.
 */
#include "engine/assets/DataAssetRegistry.h"

#include <unordered_map>

#include "engine/data/InputFile.h"

namespace engine {
namespace {

// A local static is built on first use, so registrations in other source files can run before this
// file's own statics.
std::unordered_map<std::string, std::unique_ptr<DataAssetType>>& Types() {
    static std::unordered_map<std::string, std::unique_ptr<DataAssetType>> types;
    return types;
}

const bool registered [[maybe_unused]] = Resources::RegisterKind<DataAsset>({".asset.json"}, DataAssetRegistry::ReadFile);

}  // namespace

const FieldReader<DataAsset>* DataAssetType::FindField(const std::string& fieldName) const {
    for (const auto& [name, reader] : fields)
        if (name == fieldName) return reader.get();
    return nullptr;
}

void DataAssetRegistry::Add(std::unique_ptr<DataAssetType> type) {
    const std::string name = type->name;
    // A name registered again replaces the earlier type and frees it, so pointers that Find gave
    // out for it end here.
    Types()[name] = std::move(type);
}

const DataAssetType* DataAssetRegistry::Find(const std::string& name) {
    const auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

std::shared_ptr<DataAsset> DataAssetRegistry::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!InputFile::Read(file, InputFile::kDataLimit, text, error)) {
        error = "the file " + error;
        return nullptr;
    }
    Json document;
    std::shared_ptr<DataAsset> asset = ParseJson(text, document, &error) ? Read(document, error) : nullptr;
    ReleaseJson(document);
    return asset;
}

std::unique_ptr<DataAsset> DataAssetRegistry::Read(const Json& document, std::string& error) {
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
        error = "a data file is an object with a \"type\"";
        return nullptr;
    }
    // Other members are refused, so a misspelt "field" is reported instead of leaving the values
    // at their defaults.
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "type" && it.key() != "fields") {
            error = "unknown member \"" + it.key() + "\"";
            return nullptr;
        }
    }
    const std::string typeName = document["type"].get<std::string>();
    const DataAssetType* type = Find(typeName);
    if (!type) {
        error = "unknown data asset type \"" + typeName + "\"";
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset = type->create();
    const auto fields = document.find("fields");
    // Without fields the record keeps what its construction set, as does a single field the file
    // leaves out.
    if (fields == document.end()) return asset;
    if (!fields->is_object()) {
        error = "\"fields\" is an object of field names to values";
        return nullptr;
    }
    NoObjectsContext context;
    for (auto it = fields->begin(); it != fields->end(); ++it) {
        const FieldReader<DataAsset>* reader = type->FindField(it.key());
        std::string inner;
        if (!reader) {
            error = typeName + " has no field \"" + it.key() + "\"";
            return nullptr;
        }
        // The reader's reason arrives in inner and the field's name goes in front of it; the
        // half-filled asset is freed on return.
        if (!reader->Read(*asset, it.value(), context, inner)) {
            error = "field \"" + it.key() + "\": " + inner;
            return nullptr;
        }
    }
    return asset;
}

}  // namespace engine
