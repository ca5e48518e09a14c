#include "game/Bots/BotManager.h"

#include <algorithm>
#include <numeric>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Bots/Bot.h"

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
    for (int i = 0; i + 1 < route->childCount(); ++i) {
        const engine::Vec3 a = route->GetChild(i)->position();
        const engine::Vec3 b = route->GetChild(i + 1)->position();
        trackLenght += glm::length(engine::Vec2(b.x - a.x, b.z - a.z));
    }
}

void BotManager::Launch() {
    for (const engine::Ref<Bot>& bot : _bots)
        if (Bot* b = bot.Get()) b->Launch();
}

std::vector<engine::Vec3> BotManager::GetNextSpot() const {
    std::vector<engine::Vec3> spots;
    engine::Transform* route = botPositions.Get();
    if (!route) return spots;
    spots.reserve(static_cast<size_t>(route->childCount()));
    for (int i = 0; i < route->childCount(); ++i) spots.push_back(route->GetChild(i)->position());
    return spots;
}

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
    botTimes[_rowOfBot[static_cast<size_t>(id)]].time = time;
}

void BotManager::AddPlayerTime(const engine::Sprite* sprite, float time) {
    botTimes.emplace_back(sprite, time);
    std::vector<size_t> order(botTimes.size());
    std::iota(order.begin(), order.end(), size_t{0});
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
    botTimes = std::move(sorted);
}
