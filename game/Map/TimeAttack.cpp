/*
 * Takes a race from spawn to verdict. InitGameMode puts the kart on the map and subscribes to the
 * map's end event; OnTrackEnded then compares the finish time with GetBestTime and takes the win
 * or the loss path. Only the win path stores a time, through SaveTime, which also rescores the map
 * and sends the rank event. The game, map, player and data manager are looked up afresh at each
 * step, and a step that misses one is cut short.
 */
#include "game/Map/TimeAttack.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/PreferencesBatch.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DataAssets/KartStats.h"
#include "game/DataAssets/MapData.h"
#include "game/Extensions/ZdFloatExtensions.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Menus/MenuLose.h"
#include "game/Menus/MenuWin.h"
#include "game/Player/Player.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "velkit/AnalyticsManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(TimeAttack, 0);

namespace {

const engine::Sprite* KartIcon(const Kart* kart) {
    if (!kart || !kart->kartController || !kart->kartController->kartStats) return nullptr;
    return kart->kartController->kartStats->monsterIcon;
}

// The driver's icon of a kart template, read from the statistics its root's components name, so the
// template need not be built into a kart just to show its icon.
const engine::Sprite* TemplateIcon(const engine::ObjectTemplate* kart) {
    // The first root stands for the kart, so a template without roots has no icon.
    if (!kart || kart->file().roots().empty()) return nullptr;
    for (const engine::SceneFile::Component& c : kart->file().roots().front().components) {
        if (!c.fields.is_object()) continue;
        const auto it = c.fields.find("kartStats");
        // Components that have no textual "kartStats" field are passed over, and a path that fails
        // to load lets the search go on to the next component.
        if (it == c.fields.end() || !it->is_string()) continue;
        if (const KartStats* stats = engine::Resources::Load<KartStats>(it->get<std::string>())) return stats->monsterIcon;
    }
    return nullptr;
}

}  // namespace

void TimeAttack::InitGameMode(const std::string& kartName, int place) {
    Game* shared = game();
    Map* map = shared ? shared->map() : nullptr;
    Player* owner = player();
    if (!map || !owner) return;
    // A place outside the spawn list, such as 4 with four spawn points, spawns no kart, yet the
    // end event is still subscribed to below.
    if (place >= 0 && place < static_cast<int>(map->tKartSpawns.size()))
        if (engine::Transform* spawn = map->tKartSpawns[place].Get()) owner->Spawn(kartName, *spawn);
    // The listener holds a Ref instead of a bare this, so an end event that arrives after the mode
    // is gone does nothing.
    engine::Ref<TimeAttack> self(this);
    map->onTrackEnded.AddListener([self](float totalTime) {
        if (TimeAttack* mode = self.Get()) mode->OnTrackEnded(totalTime);
    });
}

void TimeAttack::OnTrackEnded(float totalTime) {
    // The game count, level, time, score and map number of a finish are kept together or not at all.
    const engine::PreferencesBatch batch;
    // Every finished race is a completed game and a level, won or lost.
    if (ZDManager* hub = zdManager()) hub->OnGameFinished(true);
    DataManager* data = dataManager();
    if (!data) return;
    data->NextLevel();
    // Read before SaveTime runs, since that call may replace the very record the race is judged
    // against.
    const BestTimeDataManager::BestTime best = GetBestTime();
    const Kart* kart = player() ? player()->playerKart.Get() : nullptr;
    BestTimeDataManager* bests = data->bestTimeDataManager.Get();
    // Strictly less: a time equal to the best is a loss.
    if (totalTime < best.time && bests) {
        engine::Log::Info("[TimeAttack] win: " + ZdFloatExtensions::ToStringTime(totalTime, 2) + " beats " +
                          ZdFloatExtensions::ToStringTime(best.time, 2) + " (" + best.kartName + ")");
        // The score is taken on both sides of the save, so the win screen gets the total before
        // and after this race.
        const int oldScore = bests->GetTotalMapScore();
        SaveTime(totalTime);
        const int newScore = bests->GetTotalMapScore();
        if (MenuWin* win = engine::FindObjectOfType<MenuWin>(true)) {
            win->DisplayTime(totalTime, KartIcon(kart));
            win->DisplayTotalScore(oldScore, newScore);
        }
        return;
    }
    engine::Log::Info("[TimeAttack] loss: " + ZdFloatExtensions::ToStringTime(totalTime, 2) + " does not beat " +
                      ZdFloatExtensions::ToStringTime(best.time, 2) + " (" + best.kartName + ")");
    // The record may belong to a kart that is not in the scene, so its icon comes from the
    // template its name finds. TemplateIcon accepts a null template.
    const engine::ObjectTemplate* bestKart = resourcesManager() ? resourcesManager()->GetKart(best.kartName) : nullptr;
    if (MenuLose* lose = engine::FindObjectOfType<MenuLose>(true))
        lose->DisplayTime(totalTime, KartIcon(kart), best.time, TemplateIcon(bestKart));
    AnalyticsRankEvent(RankingSystem::Rank::None);
}

BestTimeDataManager::BestTime TimeAttack::GetBestTime() const {
    const Map* map = game() ? game()->map() : nullptr;
    const MapData* mapData = map ? map->mapData : nullptr;
    // Without map data there is not even a default time, so a value-initialised record is
    // returned.
    if (!mapData) return {};
    const Kart* kart = player() ? player()->playerKart.Get() : nullptr;
    const BestTimeDataManager* bests = dataManager() ? dataManager()->bestTimeDataManager.Get() : nullptr;
    // Records are keyed by map name and the kart object's name, the same pair SaveTime writes;
    // changing one side alone would lose stored times.
    if (kart && bests)
        if (auto stored = bests->GetTime(mapData->mapName, kart->gameObject().name())) return *stored;
    return mapData->defaultBestTime;
}

void TimeAttack::SaveTime(float time) {
    const Map* map = game() ? game()->map() : nullptr;
    const MapData* mapData = map ? map->mapData : nullptr;
    const Kart* kart = player() ? player()->playerKart.Get() : nullptr;
    BestTimeDataManager* bests = dataManager() ? dataManager()->bestTimeDataManager.Get() : nullptr;
    if (!mapData || !kart || !bests) return;
    bests->SaveTime(mapData->mapName, {time, kart->gameObject().name()});
    // Ranks the map's whole list after the save, so the score already includes the new time.
    const auto ranked = RankingSystem::GetRankedTimes(mapData->rankRequiredTimes, bests->GetTimes(mapData->mapName));
    bests->SetMapScore(mapData->mapName, RankingSystem::GetTotalScore(ranked));
    CreateEventByRank(time);
}

void TimeAttack::CreateEventByRank(float time) {
    // Ranking the map's list leaves the last record's rank behind, which is another kart's when this
    // kart's record was replaced in place: the event carries the new time's own rank.
    const Map* map = game() ? game()->map() : nullptr;
    if (!map || !map->mapData) return;
    AnalyticsRankEvent(RankingSystem::GetRankedTime(map->mapData->rankRequiredTimes, time));
}

void TimeAttack::AnalyticsRankEvent(RankingSystem::Rank rank) {
    // The -1 is never sent: each case either sets an id from 0 (no rank) to 3 (gold) or returns.
    int id = -1;
    switch (rank) {
        case RankingSystem::Rank::None: id = 0; break;
        case RankingSystem::Rank::Bronze: id = 1; break;
        case RankingSystem::Rank::Silver: id = 2; break;
        case RankingSystem::Rank::Gold: id = 3; break;
        default: return;  // Platinum sends nothing
    }
    if (ZDManager* hub = zdManager())
        if (AnalyticsManager* analytics = hub->analyticsManager()) analytics->AddCustomEvent(id, 1);
}
