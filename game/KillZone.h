#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

class Kart;

// A trigger volume below or beside the road: the player's kart that falls in is put back on the track
// behind a screen fade; a computer kart plays its fall and is put back on its route.
class KillZone : public ZDBehaviour {
public:
    static constexpr float RESPAWN_HEIGHT = 10;
    static constexpr float HOLD_TIME = 1;

    // Whether a respawn of the object is under way (it ignores every zone until it is back).
    static bool IsRespawning(const engine::GameObject& kart);

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void RespawnPlayer(Kart& kart);
    void RespawnBot(class Bot& bot);
    void TpToLastPos(Kart& kart);

    // Karts between their fall and their return, across every zone: overlapping zones must not start a
    // second respawn of the same kart.
    static std::vector<engine::ObjectId>& Respawning();
    static void SetRespawning(const engine::GameObject& kart, bool respawning);
};
