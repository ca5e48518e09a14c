/*
 * Finds kart templates in two ways: by a path built from the kart name, loaded as a resource, and
 * by name in a table filled through the reflected fields. The path lookup adds no message of its
 * own on a miss, while the table lookup logs an error.
 */
#include "game/Utils/ResourcesManager.h"

#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DataAssets/MapData.h"
#include "velkit/Abstracts/AResourcesManager.h"

ENGINE_COMPONENT(ResourcesManager, -1);

void ResourcesManager::Reflect(engine::TypeBuilder<ResourcesManager>& type) {
    engine::DeclareFields(type, engine::Field("mapDatas", &ResourcesManager::mapDatas),
                          engine::Field("templates", &ResourcesManager::templates),
                          engine::Field("lockedKartsName", &ResourcesManager::lockedKartsName));
}

const engine::ObjectTemplate* ResourcesManager::GetKart(const std::string& kartName) const {
    return AResourcesManager::Load<engine::ObjectTemplate>(PATH_KART + kartName);
}

std::string ResourcesManager::KartFile(const std::string& kartName) {
    // For a kart "A" this gives Karts/A.template.json under the resources folder. Only the path is
    // built; the file need not exist.
    return (engine::AssetsDirectory::Resources() / (PATH_KART + kartName + ".template.json")).string();
}

const engine::ObjectTemplate* ResourcesManager::GetTemplate(const std::string& name) const {
    // The first entry of the name decides: if its template is null, null is returned without the
    // error below.
    for (const Dictionary& entry : templates)
        if (entry.name == name) return entry.objectTemplate;
    engine::Log::Error("[ResourcesManager] no template named \"" + name + "\"");
    return nullptr;
}
