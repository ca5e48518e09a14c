/*
 * Spawns a map's computer karts on the spawn points and keeps the race's result table while they
 * drive. Awake measures the route; Init builds each kart from a numbered template, gives it a
 * planned time and adds its row; Launch then starts them. The id handed to Bot::Init is also the
 * kart's index in _bots and _rowOfBot, so a time can be stored through ChangeBotTime by that id
 * alone. AddPlayerTime sorts the table and rewrites _rowOfBot, which keeps those ids pointing at
 * the right rows.
 */
#include "game/Bots/BotManager.h"

#include <algorithm>
#include <numeric>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Bots/Bot.h"
#include "game/DataAssets/KartStats.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Player/Player.h"
#include "game/Utils/ResourcesManager.h"

ENGINE_COMPONENT(BotManager, 0);

void BotManager::Reflect(engine::TypeBuilder<BotManager>& type) {
    type.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(type, engine::Field("botPositions", &BotManager::botPositions),
                          engine::Field("botSpawn", &BotManager::botSpawn));
}

void BotManager::Awake() {
    ZDBehaviour::Awake();
    // Height is left out: the planned speeds hold along the ground, whatever the climbs.
    trackLenght = 0;
    engine::Transform* route = botPositions.Get();
    if (!route) return;
    // Stops at the last pair, so a route of one point or none has length 0. From (0, 0, 0) to (3,
    // 10, 4) the sum grows by 5, without the climb of 10.
    for (int i = 0; i + 1 < route->childCount(); ++i) {
        const engine::Vec3 a = route->GetChild(i)->position();
        const engine::Vec3 b = route->GetChild(i + 1)->position();
        trackLenght += glm::length(engine::Vec2(b.x - a.x, b.z - a.z));
    }
}

void BotManager::Init() {
    const engine::Transform* spawns = botSpawn.Get();
    if (!spawns || spawns->childCount() == 0) return;
    Map* map = game() ? game()->map() : nullptr;
    const MapData* data = map ? map->mapData : nullptr;
    ResourcesManager* resources = resourcesManager();
    if (!map || !data || !resources) {
        engine::Log::Error("[Bots] no map, map data or template table to spawn the computer karts from");
        return;
    }
    // This call also fills _spots, and must come before the guard below freezes the list: the
    // other way round, the karts would read whatever an earlier call had left there.
    if (GetNextSpot().empty()) {
        engine::Log::Error("[Bots] the map has no route for its computer karts");
        return;
    }
    // The destructor drops the flag on every way out, including the early returns inside the loop,
    // so later calls to GetNextSpot read the route afresh.
    struct KeepSpots {
        bool& kept;
        explicit KeepSpots(bool& k) : kept(k) { kept = true; }
        ~KeepSpots() { kept = false; }
    } keep(_spotsKept);
    std::vector<int> botIds;
    for (int i = 0; i < spawns->childCount(); ++i) {
        const engine::Transform* spawn = spawns->GetChild(i);
        // Spawn point i takes entry i of the rank table. Running out ends the spawning, but the
        // karts already made stay in the race.
        if (static_cast<size_t>(i) >= data->rankRequiredTimes.size()) {
            engine::Log::Error("[Bots] the rank table of " + data->mapName + " has no entry for spawn point " + std::to_string(i));
            return;
        }
        const int id = GetRandomId(botIds);
        if (id < 0) return;
        botIds.push_back(id);
        const engine::ObjectTemplate* original = resources->GetTemplate("EnemyKart" + std::to_string(id));
        engine::GameObject* instance =
            original ? original->Instantiate(spawn->position(), spawn->rotation(), &map->transform()) : nullptr;
        Bot* bot = instance ? instance->GetComponent<Bot>() : nullptr;
        if (!bot) {
            // GetTemplate has said which name is missing; a template without a Bot is as unusable.
            if (instance) engine::Log::Error("[Bots] template EnemyKart" + std::to_string(id) + " has no Bot");
            return;
        }
        const float requiredTime = data->rankRequiredTimes[static_cast<size_t>(i)].requiredTime;
        // Every failure above returns instead of skipping a spawn point, so i has no gaps and
        // matches the index this kart gets in _rowOfBot and _bots below.
        bot->Init(requiredTime, i);
        bot->isEnemy = true;
        // Until a real time replaces it, the row shows an estimate a little above the plan: a
        // required time of 60 gives roughly 60.01 to 60.3.
        botTimes.emplace_back(bot->kartStats ? bot->kartStats->monsterIcon : nullptr,
                              requiredTime + engine::Random::Range(0.01f, 0.3f));
        _rowOfBot.push_back(botTimes.size() - 1);
        _bots.emplace_back(bot);
    }
}

int BotManager::GetRandomId(const std::vector<int>& botIds) const {
    const Player* shared = player();
    const Kart* playerKart = shared ? shared->playerKart.Get() : nullptr;
    // Without a player kart, -1 matches none of the numbers tried, so it blocks no template.
    const int playerId = playerKart ? playerKart->ID : -1;
    auto taken = [&](int id) { return id == playerId || std::find(botIds.begin(), botIds.end(), id) != botIds.end(); };
    // Drawing until a free number comes up would never end once every number is taken.
    bool anyFree = false;
    for (int id = 0; id <= NUMBER_OF_KARTS && !anyFree; ++id) anyFree = !taken(id);
    if (!anyFree) {
        engine::Log::Error("[Bots] no free computer-kart number left: no more computer karts are spawned");
        return -1;
    }
    int id = 0;
    do {
        id = engine::Random::Range(0, NUMBER_OF_KARTS + 1);
    } while (taken(id));
    return id;
}

void BotManager::Launch() {
    for (const engine::Ref<Bot>& bot : _bots)
        if (Bot* b = bot.Get()) b->Launch();
}

const std::vector<engine::Vec3>& BotManager::GetNextSpot() const {
    // During Init every kart gets the same unchanged list, without a rebuild for each one.
    if (_spotsKept) return _spots;
    _spots.clear();
    engine::Transform* route = botPositions.Get();
    if (!route) return _spots;
    _spots.reserve(static_cast<size_t>(route->childCount()));
    for (int i = 0; i < route->childCount(); ++i) _spots.push_back(route->GetChild(i)->position());
    return _spots;
}

// True once the index has run past the route: with five points, 4 gives false and 5 gives true.
// Without a route, index 0 already counts as the end.
bool BotManager::IsLastSpot(int spotIndex) const {
    const engine::Transform* route = botPositions.Get();
    return spotIndex >= (route ? route->childCount() : 0);
}

engine::Transform* BotManager::GetClosestRespawn(engine::Vec3 position) const {
    engine::Transform* route = botPositions.Get();
    if (!route) return nullptr;
    engine::Transform* closest = nullptr;
    float best = 0;
    for (int i = 0; i < route->childCount(); ++i) {
        engine::Transform* spot = route->GetChild(i);
        // Height counts here, unlike in the track length, so of two points one above the other the
        // one on the kart's level is nearer.
        const float d = glm::distance(spot->position(), position);
        // Strictly nearer only, so the earlier point wins a tie.
        if (!closest || d < best) {
            closest = spot;
            best = d;
        }
    }
    return closest;
}

void BotManager::ChangeBotTime(int id, float time) {
    if (id < 0 || static_cast<size_t>(id) >= _rowOfBot.size()) return;
    // The id is not the row once the table has been sorted, hence the step through _rowOfBot. Only
    // the time changes; the row keeps its place.
    botTimes[_rowOfBot[static_cast<size_t>(id)]].time = time;
}

void BotManager::AddPlayerTime(const engine::Sprite* sprite, float time) {
    botTimes.emplace_back(sprite, time);
    // Sorts row numbers rather than the rows, to learn where each row goes. Times 62 and 58 with
    // the player's 60 give the order 1, 2, 0 and the new rows 2, 0, 1.
    std::vector<size_t> order(botTimes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Being stable, the sort leaves the player, added last, below a computer kart with an equal
    // time.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return botTimes[a].time < botTimes[b].time; });
    std::vector<BotTime> sorted;
    sorted.reserve(order.size());
    std::vector<size_t> newRow(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(botTimes[order[i]]);
        newRow[order[i]] = i;
    }
    for (size_t& row : _rowOfBot) row = newRow[row];
    // The player's row was appended last, so its new place is the last entry: row 1 in the example
    // above.
    _playerRow = static_cast<int>(newRow.back());
    botTimes = std::move(sorted);
}
