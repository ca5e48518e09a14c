#pragma once

#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "game/Bots/BotTime.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Sprite;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// The computer karts of a map: their route and spawn points, their spawning and launch, the route point a
// fallen kart respawns on, and the race's result table (one row per computer kart, plus the player's row
// once the player has finished).
class Bot;

class BotManager : public ZDBehaviour {
public:
    // Highest template number of a computer kart; the numbers run 0 to NUMBER_OF_KARTS.
    static inline int NUMBER_OF_KARTS = 17;

    // Parent of the route points (its children, in child order, are the route).
    engine::Ref<engine::Transform> botPositions;
    // Parent of the spawn points: one computer kart per child, in child order.
    engine::Ref<engine::Transform> botSpawn;
    // The result table. AddPlayerTime replaces it, so read it afresh rather than keeping a reference.
    std::vector<BotTime> botTimes;
    // Horizontal length of the route, computed at creation.
    float trackLenght = 0;

    // World positions of the route points, in order (valid until the next call). While Init spawns the
    // karts the route stands still: each kart reads the list worked out once at its start.
    const std::vector<engine::Vec3>& GetNextSpot() const;
    bool IsLastSpot(int spotIndex) const;
    std::vector<engine::Ref<Bot>>& bots() { return _bots; }

    // Spawns one computer kart per spawn point with its planned time and its row; called once by the map.
    void Init();
    // A free template number: neither in botIds nor the player kart's ID; -1 (logged) when none is left.
    int GetRandomId(const std::vector<int>& botIds) const;
    void Launch();
    // The route point nearest to position; the earlier one among equals. Null without a route.
    engine::Transform* GetClosestRespawn(engine::Vec3 position) const;
    void ChangeBotTime(int id, float time);
    void AddPlayerTime(const engine::Sprite* sprite, float time);
    // The player's row in botTimes once AddPlayerTime has run, else -1 (the result screens mark it).
    int playerRow() const { return _playerRow; }

    static void Reflect(engine::TypeBuilder<BotManager>& type);

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<Bot>> _bots;
    // Where the row of computer kart i sits in botTimes, kept up to date across the player's sort.
    std::vector<size_t> _rowOfBot;
    int _playerRow = -1;
    mutable std::vector<engine::Vec3> _spots;
    bool _spotsKept = false;  // while Init spawns the karts
};
