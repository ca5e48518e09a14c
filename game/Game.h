#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

class Map;
class ZdSceneManager;

// The game's top-level controller in the main scene: its coarse state, the map of the race scene loaded
// last, and the start of every race (load the map's scene, then wire map, game mode and player's kart).
class Game : public ZDBehaviour {
public:
    enum class States { None = 0, Home = 1, Playing = 2 };
    using StateChangeEvent = engine::Event<States>;

    static constexpr int DEFAULT_SCENE_COUNT = 2;
    static constexpr int TARGET_FRAME_RATE = 30;

    engine::Ref<ZdSceneManager> zdSceneManager;

    States state() const { return _state; }
    // Fires onStateChange when the state changes; entering Playing reports a game start to the hub.
    void SetState(States value);
    StateChangeEvent& onStateChange() { return _onStateChange; }
    void SetOnStateChange(StateChangeEvent value) { _onStateChange = std::move(value); }

    Map* map() const;
    void SetMap(Map* value);

    // A race of the kart `kartName` on map index `map` of the map table, or on the stored map number for -1.
    void Reset(const std::string& kartName, int map);
    // The same without a kart name: the scene's first active kart races.
    void Reset(int map);

    bool AbMapSelection() const { return true; }
    bool AbShorterMaps() const { return false; }

    static void Reflect(engine::TypeBuilder<Game>& type);

protected:
    void Start() override;

private:
    // The common body of both Reset forms; `onComplete` attaches the game mode once the scene has loaded.
    void _Reset(engine::Action<> onComplete, int mapNumber);

    States _state = States::None;
    StateChangeEvent _onStateChange;
    engine::Ref<Map> _map;
};
