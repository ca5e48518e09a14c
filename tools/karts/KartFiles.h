#pragma once

#include <string>
#include <vector>

#include "KartDesign.h"
#include "KartModels.h"
#include "engine/data/Json.h"

namespace kartforge {

// The data files of the karts, in the engine's forms: templates (one root object), data assets.
class KartFiles {
public:
    // The kart template; computer karts drive with `Bot` in place of `KartController`. The parts that are
    // models of their own are placed (a player kart adds its tyre logic to each placed wheel), the effects are
    // the kart's own objects.
    static engine::Json Template(const KartDesign& kart, bool computer, const KartModels& models);
    // A model's template: the part at the origin with its pieces (a driver with its animator and character).
    static engine::Json Model(const KartModels::Model& model);
    static engine::Json Stats(const KartDesign& kart);
    static engine::Json Customization(const KartDesign& kart);

    // Resource paths of the files above (no extension).
    static std::string TemplatePath(const KartDesign& kart) { return "Karts/" + kart.name; }
    // Computer karts are found by name in the main scene's template table, not in the player's folder.
    static std::string BotTemplatePath(const KartDesign& kart) { return "Bots/" + kart.name; }
    static std::string StatsPath(const KartDesign& kart) { return "DataAssets/Karts/" + kart.name + "Stats"; }
    static std::string CustomizationPath(const KartDesign& kart) { return "DataAssets/Karts/" + kart.name + "Customization"; }
    // The ability assets are authored data (assets/Resources/DataAssets/Abilities); the slots name them.
    static std::string AbilityPath(const std::string& name) { return "DataAssets/Abilities/" + name; }
    static std::string KartSpritePath(const KartDesign& kart) { return "Sprites/Karts/" + kart.name; }
    static std::string MonsterSpritePath(const KartDesign& kart) { return "Sprites/Monsters/" + kart.name; }
    static std::string AbilitySpritePath(const std::string& name) { return "Sprites/Abilities/" + name; }

    // The karts' object layer; their ground ray looks at every other layer.
    static constexpr int kKartLayer = 10;
};

}  // namespace kartforge
