/*
 * Fills one map's banner and starts the race it offers. Init settles the lock state first, then
 * writes the map's name, icon, cups and best times, starts the slide-in and finally applies the
 * locked look. Start connects the button to Go, which resets the game with the kart kept by Init
 * and the map's index in the resources list. Most linked parts are optional and are skipped when
 * unset.
 */
#include "game/Menus/MapBanner.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartStats.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/KartPicker.h"
#include "game/RankingSystem.h"
#include "game/UI/UITime.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(MapBanner, 0);

namespace {

// For a kart that exists in the scene; a missing controller or missing statistics give a null
// icon.
const engine::Sprite* IconOf(const Kart& kart) {
    const KartStats* stats = kart.kartController ? kart.kartController->kartStats : nullptr;
    return stats ? stats->monsterIcon : nullptr;
}

// The driver icon a kart template sets, read from its description (no copy is built): the kart's
// controller, its stats, their icon.
const engine::Sprite* IconOf(const engine::ObjectTemplate* kartTemplate) {
    const engine::SceneFile::Component* kart = kartTemplate ? kartTemplate->Find<Kart>() : nullptr;
    const engine::SceneFile::Component* control = kart ? kartTemplate->Referenced(*kart, "kartController") : nullptr;
    KartStats* stats = nullptr;
    // Three failures end here alike: no controller found, a field that cannot be read, and a field
    // that reads as null.
    if (!control || !engine::ObjectTemplate::Read(*control, "kartStats", stats) || !stats) return nullptr;
    return stats->monsterIcon;
}

}  // namespace

void MapBanner::Reflect(engine::TypeBuilder<MapBanner>& type) {
    type.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(type, engine::Field("tMapName", &MapBanner::tMapName),
                          engine::Field("iMapIcon", &MapBanner::iMapIcon),
                          engine::Field("background", &MapBanner::background),
                          engine::Field("mapDatas", &MapBanner::mapDatas), engine::Field("lockIcon", &MapBanner::lockIcon),
                          engine::Field("bestTime", &MapBanner::bestTime),
                          engine::Field("bestKartTime", &MapBanner::bestKartTime),
                          engine::Field("cupAmount", &MapBanner::cupAmount),
                          engine::Field("cupMapAmount", &MapBanner::cupMapAmount), engine::Field("bGo", &MapBanner::bGo),
                          engine::Field("mapData", &MapBanner::mapData));
}

void MapBanner::Init(int mapIndex, Kart& pickedKart, bool fromLeft) {
    // Fetched before BannerAnimation, which does nothing without it.
    rTransform = gameObject().GetComponent<engine::RectTransform>();
    SetUnlock(mapIndex);
    _pickedKart = &pickedKart;
    // With no map data the banner keeps its present texts and place, though the lock state and the
    // picked kart are already set.
    if (!mapData) return;

    if (tMapName) tMapName->SetText(mapData->mapName);
    if (iMapIcon) iMapIcon->sprite = mapData->mapIcon;

    const KartPicker* picker = engine::FindObjectOfType<KartPicker>(true);
    // This is the second half of a fraction whose first half is cupAmount: three gold times with
    // eight available karts read "3" and "/8".
    if (cupMapAmount)
        cupMapAmount->SetText(picker ? "/" + std::to_string(picker->availableKarts.size()) : std::string("/"));

    DataManager* data = dataManager();
    const BestTimeDataManager* times = data ? data->bestTimeDataManager.Get() : nullptr;
    const ResourcesManager* resources = resourcesManager();
    const std::optional<BestTimeDataManager::BestTime> best =
        times ? times->GetBestTimeAll(mapData->mapName) : std::nullopt;
    // A record without a kart name counts as no record, and the map's default time is shown in its
    // place.
    if (best && !best->kartName.empty()) {
        if (bestTime) bestTime->DisplayTime(best->time, IconOf(resources ? resources->GetKart(best->kartName) : nullptr));
        // Using times unchecked is sound here, because best can only hold a value when times is
        // not null.
        const auto ranked = RankingSystem::GetRankedTimes(mapData->rankRequiredTimes, times->GetTimes(mapData->mapName));
        const auto gold = std::count_if(ranked.begin(), ranked.end(), [](const RankingSystem::RankedTime& r) {
            return r.rank == RankingSystem::Rank::Gold;
        });
        if (cupAmount) cupAmount->SetText(std::to_string(gold));
    } else if (bestTime) {
        const BestTimeDataManager::BestTime& fallback = mapData->defaultBestTime;
        bestTime->DisplayTime(fallback.time, IconOf(resources ? resources->GetKart(fallback.kartName) : nullptr));
    }

    if (bestKartTime) {
        // The picked kart's own record, looked up by its object name; without one, only its icon
        // is shown.
        const auto own = times ? times->GetTime(mapData->mapName, pickedKart.gameObject().name()) : std::nullopt;
        if (own)
            bestKartTime->DisplayTime(own->time, IconOf(pickedKart));
        else
            bestKartTime->DisplayTime(IconOf(pickedKart));
    }

    BannerAnimation(fromLeft, mapIndex);

    if (mapDatas) mapDatas->SetActive(_unlocked);
    if (lockIcon) lockIcon->SetActive(!_unlocked);
    if (!_unlocked) {
        // A locked banner loses its background entirely, while the map icon stays opaque at half
        // brightness.
        if (background) background->SetColor({0, 0, 0, 0});
        if (iMapIcon) iMapIcon->SetColor({0.5f, 0.5f, 0.5f, 1});
    }
}

void MapBanner::SetUnlock(int mapNumber) {
    const DataManager* data = dataManager();
    // The map number acts as a count of open maps: at 3, indices 0 to 2 are unlocked and 3 is
    // locked. Without saved data the default number decides.
    _unlocked = mapNumber < (data ? data->GetMapNumber() : DataManager::DEFAULT_MAP_NUMBER);
}

void MapBanner::BannerAnimation(bool fromLeft, int index) {
    engine::RectTransform* rect = rTransform.Get();
    if (!rect) return;
    // A banner made this frame has not been laid out yet: place it in its slot now, so its position is
    // the one the slide starts from.
    engine::Transform* parent = transform().parent();
    if (auto* slot = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr)
        rect->Layout(slot->rectMin(), slot->size());

    // Far enough to start outside the screen. With a banner 300 wide, a screen of 1920 and a slot
    // at x 960, the offset is 2270, so the slide starts at 3230 from the right or -3230 from the
    // left.
    const float offset = rect->sizeDelta.x + static_cast<float>(engine::Screen::width()) + 50.0f;
    engine::Vec3 position = transform().position();
    position.x = fromLeft ? -(position.x + offset) : position.x + offset;
    position.z = 0;
    transform().SetPosition(position);
    // Every banner ends at the middle of the screen's width, whatever its slot's x. The delay
    // grows within each group of three: indices 3, 4 and 5 wait 0, 1 and 2 staggers.
    engine::Tweens::MoveX(transform(), static_cast<float>(engine::Screen::width() / 2), SLIDE_TIME)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(static_cast<float>(index % 3) * SLIDE_STAGGER);
}

void MapBanner::Start() {
    // Connected here and not in Init, so filling the banner again does not make one press call Go
    // twice.
    if (bGo) bGo->onClick.AddListener([this] { Go(); });
}

void MapBanner::Go() {
    if (ZDManager* hub = zdManager())
        if (SoundManager* sound = hub->soundManager()) sound->PlayEffect("Select2", 1, "", 0.03f);
    int index = -1;
    if (const ResourcesManager* resources = resourcesManager()) {
        // Maps are matched by scene name, not by pointer. The loop does not stop at a match, so
        // the last of several equal names wins, and -1 remains when none fits.
        for (size_t i = 0; i < resources->mapDatas.size(); ++i)
            if (mapData && resources->mapDatas[i] && resources->mapDatas[i]->sceneName == mapData->sceneName)
                index = static_cast<int>(i);
    }
    // The local variable hides the member function of the same name, hence the explicit this.
    Game* game = this->game();
    Kart* kart = _pickedKart.Get();
    // Needs a prior Init for the kart; without a kart or a game, the press only plays its sound.
    if (game && kart) game->Reset(kart->gameObject().name(), index);
}
