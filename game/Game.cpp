/*
 * Starts races and tracks the coarse game state. Both Reset forms hand _Reset a callback that
 * attaches the game mode; _Reset picks the map, goes to Home, requests the scene and registers a
 * handler for the end of the load. That handler stores the new map, runs the callback and then
 * waits for the map's track start, which moves the state to Playing. SetState is where listeners
 * and the hub learn of a change.
 */
#include "game/Game.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/DataAssets/MapData.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Map/TimeAttack.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(Game, 0);

void Game::Reflect(engine::TypeBuilder<Game>& type) {
    engine::DeclareFields(type, engine::Field("zdSceneManager", &Game::zdSceneManager),
                          engine::Field("onStateChange", &Game::_onStateChange));
}

Map* Game::map() const { return _map.Get(); }

void Game::SetMap(Map* value) { _map = value; }

void Game::Start() {
    // The state begins as None, so this is a real change and listeners registered by now hear it.
    SetState(States::Home);
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void Game::SetState(States value) {
    // Setting the same state again does nothing, so a second Playing reports a game start only if
    // another state came between.
    if (value == _state) return;
    // The state is stored before the event fires, so a listener that reads state() sees the new
    // value.
    _state = value;
    _onStateChange.Invoke(value);
    if (value != States::Playing) return;
    ZDManager* hub = zdManager();
    DataManager* data = dataManager();
    if (hub && data) hub->OnGameStarted(data->GetLevel());
}

void Game::Reset(const std::string& kartName, int map) {
    // Without its template the race would start with no kart and never end.
    const ResourcesManager* resources = resourcesManager();
    // Without a resources manager this check is passed over, and _Reset then refuses the request
    // itself.
    if (resources && !resources->GetKart(kartName)) {
        engine::Log::Error("[Game] Race refused: no kart template " + ResourcesManager::KartFile(kartName) +
                           "; back to the home scene");
        if (ZdSceneManager* scenes = zdSceneManager.Get(); scenes && !scenes->isLoading())
            scenes->LoadScene(scenes->defaultScene);
        return;
    }
    engine::Ref<Game> self(this);
    _Reset(
        [self, kartName] {
            Game* game = self.Get();
            Map* current = game ? game->map() : nullptr;
            if (!current) return;
            // The map scene holds a placeholder kart; it is found before the player's kart exists.
            if (Kart* placeholder = engine::FindObjectOfType<Kart>()) placeholder->gameObject().SetActive(false);
            current->gameObject().AddComponent<TimeAttack>().InitGameMode(kartName, 0);
        },
        map);
}

void Game::Reset(int map) {
    engine::Ref<Game> self(this);
    _Reset(
        [self] {
            Game* game = self.Get();
            Map* current = game ? game->map() : nullptr;
            if (!current) return;
            // The search runs after the load, so it looks for a kart in the loaded scene; if there
            // is none, the game mode gets an empty name.
            const Kart* kart = engine::FindObjectOfType<Kart>();
            current->gameObject().AddComponent<TimeAttack>().InitGameMode(kart ? kart->gameObject().name() : "", 0);
        },
        map);
}

void Game::_Reset(engine::Action<> onComplete, int mapNumber) {
    ZdSceneManager* scenes = zdSceneManager.Get();
    ResourcesManager* resources = resourcesManager();
    DataManager* data = dataManager();
    // Every refusal comes before the state change and the load, so a refused request leaves the
    // current state and scene as they were.
    if (!scenes || !resources) {
        engine::Log::Error("[Game] Reset: no scene manager or resources manager to load the map with");
        return;
    }
    // A request during a swap would be dropped by the scene manager while our handler still ran at the end
    // of that swap, attaching a second game mode to its map.
    if (scenes->isLoading()) {
        engine::Log::Warning("[Game] Reset refused: a scene swap is under way");
        return;
    }
    const int count = static_cast<int>(resources->mapDatas.size());
    if (mapNumber == -1) {
        // The stored number counts from 1 and the table from 0, so stored 3 means index 2, and no
        // data manager means index 0. With four maps, stored 5 gives index 4, past the end, and a
        // random map is drawn. Stored 0 gives -1 and is refused below.
        mapNumber = (data ? data->GetMapNumber() : 1) - 1;
        if (mapNumber >= count) mapNumber = engine::Random::Range(0, count);
    }
    if (mapNumber < 0 || mapNumber >= count || !resources->mapDatas[mapNumber]) {
        engine::Log::Error("[Game] Reset: no map at index " + std::to_string(mapNumber) + " (the map table holds " +
                           std::to_string(count) + ")");
        return;
    }
    // Going through Home lets the later Playing count as a change; on a restart during a race,
    // SetState would otherwise return early and the hub would hear of no new game.
    SetState(States::Home);
    scenes->LoadScene(resources->mapDatas[mapNumber]->sceneName);

    // The handlers run later and hold a reference that they check, not a bare `this`, because this
    // object may be gone by then.
    engine::Ref<Game> self(this);
    ZdSceneManager::OnLoaded += [self, onComplete] {
        Game* game = self.Get();
        if (!game) return;
        // The map must be stored before the callback runs, since both callbacks read it through
        // map() and give up when it is null.
        game->SetMap(engine::FindObjectOfType<Map>());
        onComplete();
        if (Map* map = game->map()) {
            // A loaded scene isn't yet a running race: Playing waits until the map reports that
            // its track has started.
            map->onTrackStarted.AddListener([self] {
                if (Game* g = self.Get()) g->SetState(States::Playing);
            });
        }
        engine::Log::Info("Reset After Load");
    };
}
