#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "game/Autopilot.h"
#include "game/Bots/BotManager.h"
#include "game/Game.h"
#include "game/Map/Map.h"
#include "game/Utils/ZdSceneManager.h"

namespace {

// A whole race of map `state.range(0)`, headless, from the main scene to the player's finish: the player's
// kart on the autopilot and the map's computer karts, with the map's track pieces and hazards or, when
// `state.range(1)` is 0, with them switched off as the map loads (so the two can be compared). Reported as
// seconds of game time simulated per second of wall time (the budget is 1000).
void BM_WholeRaceHeadless(benchmark::State& state) {
    const int mapIndex = static_cast<int>(state.range(0));
    const bool pieces = state.range(1) != 0;
    engine::Log::SetQuiet(true);
    auto previous = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());
    double simulated = 0;
    size_t computerKarts = 0;
    for (auto _ : state) {
        engine::Runtime::Get().Reset();
        ZdSceneManager::OnLoaded.Clear();
        engine::SceneManager::LoadScene("Main");
        Game* game = engine::FindObjectOfType<Game>();
        game->Reset("Blaze", mapIndex);
        Autopilot::Engage(true);
        bool finished = false;
        bool subscribed = false;
        const double start = engine::Time::timeAsDouble();
        // A frame at the game's 30 frames per second, as a headless run advances them.
        while (!finished && engine::Time::timeAsDouble() - start < 600) {
            engine::Runtime::Get().Frame(1.0 / 30);
            Map* map = game->map();
            if (!subscribed && map) {
                subscribed = true;
                map->onTrackEnded.AddListener([&finished](float) { finished = true; });
                if (!pieces)
                    if (engine::Transform* held = map->transform().Find("Pieces")) held->gameObject().SetActive(false);
            }
        }
        if (!finished) state.SkipWithError("the race did not finish");
        simulated += engine::Time::timeAsDouble() - start;
        if (const Map* map = game->map())
            if (BotManager* bots = map->botManager()) computerKarts = bots->bots().size();
    }
    state.counters["simulated_per_wall_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["computer_karts"] = static_cast<double>(computerKarts);
    engine::Runtime::Get().Reset();
    ZdSceneManager::OnLoaded.Clear();
    engine::Preferences::SetCurrent(std::move(previous));
    engine::Log::SetQuiet(false);
}
// Every map, with its pieces and without them.
BENCHMARK(BM_WholeRaceHeadless)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 0}})
    ->ArgNames({"map", "pieces"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace
