/*
 * Fills the race display in two ways. Start sets what stays fixed for the race, the ability
 * buttons and the best time, and subscribes to the end of the track; LateUpdate rewrites the
 * running time every frame. The player's icon comes from the live kart, while the record holder's
 * comes from a kart template found by name, since that kart need not be in the scene.
 */
#include "game/UI/UIRace.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "game/DataAssets/KartStats.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Player/Player.h"
#include "game/Timer.h"
#include "game/Kart/KartAbilityController.h"
#include "game/UI/Buttons/AbilityButton.h"
#include "game/UI/UITime.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"

ENGINE_COMPONENT(UIRace, 0);

namespace {

// Null at any link of the chain, from kart to controller to stats, gives a null icon.
const engine::Sprite* DriverIcon(const Kart* kart) {
    const CarControl* control = kart ? kart->kartController.Get() : nullptr;
    return control && control->kartStats ? control->kartStats->monsterIcon : nullptr;
}

}  // namespace

void UIRace::Reflect(engine::TypeBuilder<UIRace>& t) {
    t.DerivesFrom<AMenu>();
    engine::DeclareFields(t, engine::Field("bAbility1", &UIRace::bAbility1), engine::Field("bAbility2", &UIRace::bAbility2),
                          engine::Field("uiBestTime", &UIRace::uiBestTime),
                          engine::Field("uiCurrentTime", &UIRace::uiCurrentTime), engine::Field("bSkip", &UIRace::bSkip));
}

Map* UIRace::CurrentMap() const {
    Game* g = game();
    return g ? g->map() : nullptr;
}

const engine::Sprite* UIRace::DriverIconOf(const std::string& kartName) const {
    ResourcesManager* resources = resourcesManager();
    const engine::ObjectTemplate* kartTemplate = resources ? resources->GetKart(kartName) : nullptr;
    // Read from the template's description (no copy is built): the kart's controller, its stats, their icon.
    const engine::SceneFile::Component* kart = kartTemplate ? kartTemplate->Find<Kart>() : nullptr;
    // The link and the stats are found by field name as text, so renaming either field in its
    // class would break this lookup without a compile error.
    const engine::SceneFile::Component* control = kart ? kartTemplate->Referenced(*kart, "kartController") : nullptr;
    KartStats* stats = nullptr;
    if (!control || !engine::ObjectTemplate::Read(*control, "kartStats", stats) || !stats) return nullptr;
    return stats->monsterIcon;
}

void UIRace::Start() {
    Player* p = player();
    Kart* kart = p ? p->playerKart.Get() : nullptr;
    // The buttons are set up before the map is checked, so they work even when no map is found.
    // Input 0 belongs to the first skill and input 1 to the second.
    if (kart) {
        if (bAbility1) {
            bAbility1->DisplayAbility(kart->skill1.Get());
            bAbility1->BindInput(0);
        }
        if (bAbility2) {
            bAbility2->DisplayAbility(kart->skill2.Get());
            bAbility2->BindInput(1);
        }
    }
    Map* map = CurrentMap();
    if (!map) return;
    // The stored record wins over the map's default. For example, a record of 61.5 with a kart
    // name is shown with that kart's icon, while no record, or no data manager to ask, leads to
    // the default time and its kart.
    if (uiBestTime && map->mapData) {
        const MapData& data = *map->mapData;
        DataManager* progress = dataManager();
        BestTimeDataManager* bestTimes = progress ? progress->bestTimeDataManager.Get() : nullptr;
        const std::optional<BestTimeDataManager::BestTime> best =
            bestTimes ? bestTimes->GetBestTimeAll(data.mapName) : std::nullopt;
        // A stored record without a kart name counts as none: the map's default best time shows instead.
        if (best && !best->kartName.empty())
            uiBestTime->DisplayTime(best->time, DriverIconOf(best->kartName));
        else
            uiBestTime->DisplayTime(data.defaultBestTime.time, DriverIconOf(data.defaultBestTime.kartName));
    }
    // The listener holds a reference and tests it when the event fires, so a display that was
    // destroyed before the finish is skipped.
    map->onTrackEnded.AddListener([self = engine::Ref<UIRace>(this)](float) {
        if (UIRace* hud = self.Get()) hud->Hide();
    });
}

void UIRace::LateUpdate() {
    Map* map = CurrentMap();
    // The timer is fetched anew each frame; until there is a map with one, the label keeps its
    // last text.
    const Timer* timer = map ? map->timer.Get() : nullptr;
    if (!uiCurrentTime || !timer) return;
    Player* p = player();
    uiCurrentTime->DisplayTime(timer->currentTime(), DriverIcon(p ? p->playerKart.Get() : nullptr));
}
