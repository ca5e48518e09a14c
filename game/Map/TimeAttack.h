#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/Abstracts/AGameMode.h"
#include "game/Ghost.h"
#include "game/RankingSystem.h"
#include "game/Utils/BestTimeDataManager.h"

// The game mode of every race: the player's time against the best time of the kart on the map (or the
// map's default best time). At the finish it reports the game, raises the level, judges the time, stores
// a new best time with the map's score and shows the win or the lose screen.
class TimeAttack : public AGameMode {
public:
    // Spawns the player's kart at spawn point `place` of the map and waits for the map's end event.
    void InitGameMode(const std::string& kartName, int place) override;

private:
    void OnTrackEnded(float totalTime);
    // The kart's stored best time on the map, or the map's default best time.
    BestTimeDataManager::BestTime GetBestTime() const;
    void SaveTime(float time);
    // The rank event of a new best time: the rank that time earns.
    void CreateEventByRank(float time);
    void AnalyticsRankEvent(RankingSystem::Rank rank);

    // A ghost of a recorded lap to race against: declared for such a mode, never set or read.
    [[maybe_unused]] engine::Ref<Ghost> _ghost;
};
