#pragma once

#include <string>
#include <vector>

#include "engine/data/JsonFields.h"
#include "game/ZDBehaviour.h"

class MapData;
namespace engine {
class ObjectTemplate;
}

// The game's content outside the scenes: the maps in play order, the kart templates by kart name, and the
// named template table of the computer karts.
class ResourcesManager : public ZDBehaviour {
public:
    static inline const std::string PATH_KART = "Karts/";

    // One entry of the named template table.
    struct Dictionary {
        std::string name;
        const engine::ObjectTemplate* objectTemplate = nullptr;
        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("name", &Dictionary::name),
                                   engine::Field("template", &Dictionary::objectTemplate));
        }
    };

    // Map number n is element n - 1.
    std::vector<const MapData*> mapDatas;
    std::vector<Dictionary> templates;
    std::vector<std::string> lockedKartsName;

    // The kart template "Karts/" + `kartName` (the name verbatim), or null when there is none.
    const engine::ObjectTemplate* GetKart(const std::string& kartName) const;
    // The file the kart's template is read from, for messages about it.
    static std::string KartFile(const std::string& kartName);
    // The template of the first table entry of that name; null, with an error naming it, when none has it.
    const engine::ObjectTemplate* GetTemplate(const std::string& name) const;

    static void Reflect(engine::TypeBuilder<ResourcesManager>& type);
};
