#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotManager.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/KartRig.h"
#include "game/Map/Map.h"
#include "game/Player/Player.h"
#include "game/Utils/ResourcesManager.h"

namespace testsupport {

// A race in small for computer karts: the game in its playing state, the map object with the map, its data
// and the computer-kart manager (route and spawn points given by each test), the template table of the
// game's own computer karts, and the player holding a kart of a chosen ID. Flat ground under it all.
class BotRig : public KartRig {
protected:
    void SetUp() override {
        KartRig::SetUp();
        engine::Random::InitState(7);
        SetStats(100, 1, 150);
        mapData = std::make_unique<MapData>();
        mapData->mapName = "Test";

        runtime().BeginCreationBatch();
        engine::GameObject& main = engine::GameObject::Create("Main");
        game = &main.AddComponent<Game>();
        resources = &main.AddComponent<ResourcesManager>();
        for (int n = 0; n <= BotManager::NUMBER_OF_KARTS; ++n) {
            const std::string name = "EnemyKart" + std::to_string(n);
            resources->templates.push_back({name, engine::Resources::Load<engine::ObjectTemplate>("Bots/" + name)});
        }
        engine::GameObject& playerObject = engine::GameObject::Create("Player");
        player = &playerObject.AddComponent<Player>();
        runtime().EndCreationBatch();
        Frames(1);  // the game starts in its home state
        game->SetState(Game::States::Playing);
    }

    // The map object with its manager over `route`; one spawn point per pose in `spawns`.
    BotManager& MakeMap(const std::vector<engine::Vec3>& route, const std::vector<engine::Vec3>& spawns = {}) {
        runtime().BeginCreationBatch();
        engine::GameObject& mapObject = engine::GameObject::Create("Map");
        mapObject.transform().SetPosition({0, 0, -5});
        engine::GameObject& points = engine::GameObject::Create("BotPositions", &mapObject.transform());
        for (size_t i = 0; i < route.size(); ++i)
            engine::GameObject::Create("Spot" + std::to_string(i), &points.transform()).transform().SetPosition(route[i]);
        engine::GameObject& spawnPoints = engine::GameObject::Create("BotSpawns", &mapObject.transform());
        for (size_t i = 0; i < spawns.size(); ++i) {
            engine::GameObject& spawn = engine::GameObject::Create("BotSpawn" + std::to_string(i), &spawnPoints.transform());
            spawn.transform().SetPosition(spawns[i]);
        }
        map = &mapObject.AddComponent<Map>();
        map->mapData = mapData.get();
        BotManager& manager = mapObject.AddComponent<BotManager>();
        manager.botPositions = &points.transform();
        manager.botSpawn = &spawnPoints.transform();
        runtime().EndCreationBatch();
        game->SetMap(map);
        return manager;
    }

    // A player's kart with this ID (a template number the manager must leave out).
    void GivePlayerKart(int id) {
        Kart& kart = MakeKart("Blaze", {0, kRadius, -500});
        kart.ID = id;
        player->playerKart = &kart;
    }

    void SetRankTable(const std::vector<float>& times) {
        mapData->rankRequiredTimes.clear();
        for (float t : times) mapData->rankRequiredTimes.push_back({RankingSystem::Rank::Bronze, t});
    }

    Game* game = nullptr;
    Map* map = nullptr;
    ResourcesManager* resources = nullptr;
    Player* player = nullptr;
    std::unique_ptr<MapData> mapData;
};

}  // namespace testsupport
