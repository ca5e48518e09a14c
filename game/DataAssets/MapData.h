#pragma once

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Sprite.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/RankingSystem.h"

// One map: its scene, its name (the key of its best times and score), the time to beat while none is
// stored, its rank table and its picture.
class MapData : public engine::DataAsset {
public:
    std::string sceneName;
    std::string mapName;
    BestTimeDataManager::BestTime defaultBestTime;
    // Entry i also gives the planned race time of the computer kart at spawn point i.
    std::vector<RankingSystem::RankRequiredTime> rankRequiredTimes;
    const engine::Sprite* mapIcon = nullptr;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("sceneName", &MapData::sceneName), engine::Field("mapName", &MapData::mapName),
                               engine::Field("defaultBestTime", &MapData::defaultBestTime),
                               engine::Field("rankRequiredTimes", &MapData::rankRequiredTimes),
                               engine::Field("mapIcon", &MapData::mapIcon));
    }
};
