#pragma once

#include <string>

#include "game/Abstracts/AGameMode.h"

// The game mode of every race: the player's time against the best time of the kart on the map (or the
// map's default best time).
class TimeAttack : public AGameMode {
public:
    // Spawns the player's kart at spawn point `place` of the map and waits for the map's end event.
    void InitGameMode(const std::string& kartName, int place) override;

private:
    void OnTrackEnded(float totalTime);
};
