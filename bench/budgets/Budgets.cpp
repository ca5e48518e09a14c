// Measures the game against its speed and memory budgets and prints each measure beside its target:
//     kartrace_budgets PROGRAM [MAP...]
// PROGRAM is the built kartrace, for start-up time and peak memory. Naming maps races only those, and
// measures nothing else (to look at one map's races under a profiler).
// A race of every map runs headless in this process, with the map's own karts and with 18, the player's kart
// on the autopilot; the logic of every frame is timed from the map's load to the player's finish, and the
// allocations of every race frame after the first are counted, those of the finish frame (which saves the
// result) apart. The races run in rounds, each round racing
// every map once with each grid, so that every race is measured at spread-out moments: the host's other
// work comes and goes over seconds, and only ever adds. The times are the best of the rounds, the
// allocations the most.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "CountingNew.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/frame/FrameSystems.h"
#include "engine/scene/SceneManager.h"
#include "game/Autopilot.h"
#include "game/Bots/BotManager.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Map/Map.h"
#include "game/Utils/ResourcesManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Rounds of races of each map and grid, for the best times.
constexpr int kRounds = 15;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct RaceCost {
    bool finished = false;
    int karts = 0;
    int frames = 0;
    double meanMicros = 0;      // logic of a race frame, on average
    double worstMicros = 0;     // the costliest race frame
    double loadMicros = 0;      // the frame that loaded the map
    long raceAllocations = 0;        // operator new calls in the race frames after the first, before the finish
    long finishAllocations = 0;      // operator new calls in the frame the player finished (the result is saved)
    double simulatedSeconds = 0;
    double wallSeconds = 0;
};

// Adds spawn points behind the map's own until it holds `bots` of them (the kart templates allow 17 computer
// karts beside the player's), and rows to the map's rank table for them, so the map spawns that many
// computer karts. The table belongs to this run's copy of the map data, dropped at the next reset.
void FillSpawns(int bots) {
    BotManager* manager = engine::FindObjectOfType<BotManager>(true);
    Map* map = engine::FindObjectOfType<Map>(true);
    engine::Transform* spawns = manager ? manager->botSpawn.Get() : nullptr;
    if (!spawns || spawns->childCount() == 0 || !map || !map->mapData) return;
    auto& ranks = const_cast<MapData*>(map->mapData)->rankRequiredTimes;
    while (!ranks.empty() && static_cast<int>(ranks.size()) < bots) ranks.push_back(ranks.back());
    const int own = spawns->childCount();
    for (int i = own; i < bots; ++i) {
        engine::Transform& model = *spawns->GetChild(i % own);
        const float row = static_cast<float>(1 + (i - own) / own);
        engine::GameObject& spawn = engine::GameObject::Create("BotSpawn" + std::to_string(i), spawns);
        spawn.transform().SetPosition(model.position() - model.forward() * (9.0f * row));
        spawn.transform().SetRotation(model.rotation());
    }
}

RaceCost Race(int mapIndex, int karts) {
    RaceCost cost;
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    engine::SceneManager::LoadScene("Main");
    Game* game = engine::FindObjectOfType<Game>();
    if (!game) return cost;
    const auto listener = karts > 0 ? engine::SceneManager::sceneLoaded().AddListener([karts](engine::SceneHandle, engine::LoadSceneMode) {
        FillSpawns(karts - 1);
    }) : 0;
    game->Reset("Blaze", mapIndex);
    Autopilot::Engage(true);
    bool finished = false;
    bool subscribed = false;
    double start = 0;
    // Real and simulated time both count from the end of the map-load frame (which has its own budget).
    auto wallStart = Clock::now();
    for (int frame = 0; frame < 30 * 900 && !finished; ++frame) {
        const long allocationsBefore = budgets::allocations;
        // From the second race frame on: the first one starts the map and spawns the karts.
        budgets::countingAllocations = subscribed && cost.frames > 1;
        const auto before = Clock::now();
        runtime.Frame(1.0 / 30);
        const double micros = Micros(Clock::now() - before);
        budgets::countingAllocations = false;
        Map* map = game->map();
        if (!map) continue;
        if (!subscribed) {
            subscribed = true;
            map->onTrackEnded.AddListener([&finished](float) { finished = true; });
            cost.loadMicros = micros;
            start = engine::Time::timeAsDouble();
            wallStart = Clock::now();
            continue;
        }
        ++cost.frames;
        if (finished)
            cost.finishAllocations = budgets::allocations - allocationsBefore;
        else
            cost.raceAllocations += budgets::allocations - allocationsBefore;
        cost.meanMicros += micros;
        cost.worstMicros = std::max(cost.worstMicros, micros);
    }
    cost.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    cost.simulatedSeconds = engine::Time::timeAsDouble() - start;
    cost.finished = finished;
    if (cost.frames > 0) cost.meanMicros /= cost.frames;
    if (const Map* map = game->map())
        if (BotManager* bots = map->botManager()) cost.karts = 1 + static_cast<int>(bots->bots().size());
    if (listener) engine::SceneManager::sceneLoaded().RemoveListener(listener);
    return cost;
}

// Takes a later race of the same map and grid into the best so far: each time the least, the allocations
// the most. A race that did not finish leaves the whole unfinished.
void KeepBest(RaceCost& best, const RaceCost& next) {
    best.finished = best.finished && next.finished;
    best.meanMicros = std::min(best.meanMicros, next.meanMicros);
    best.worstMicros = std::min(best.worstMicros, next.worstMicros);
    best.loadMicros = std::min(best.loadMicros, next.loadMicros);
    best.raceAllocations = std::max(best.raceAllocations, next.raceAllocations);
    best.finishAllocations = std::max(best.finishAllocations, next.finishAllocations);
    if (next.simulatedSeconds / next.wallSeconds > best.simulatedSeconds / best.wallSeconds) {
        best.simulatedSeconds = next.simulatedSeconds;
        best.wallSeconds = next.wallSeconds;
    }
}

// The arguments as an argv list (pointing into `args`).
std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Runs the program with the arguments, its output dropped; the wall time in milliseconds and the peak
// resident memory in MiB. A forked child reports its own peak (a child that shares this process's memory
// until it starts the program would report this process's peak).
bool RunProgram(const std::vector<std::string>& args, double& millis, double& mebibytes) {
    std::fflush(stdout);  // or the child's freopen writes our buffered lines once more
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::vector<char*> argv = Argv(args);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    mebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the program with the arguments, its output dropped; the wall time in milliseconds from its start to
// its exit. It is spawned without copying this process (which has raced many times by now), so the time is
// the program's own.
bool TimeProgram(const std::vector<std::string>& args, double& millis) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = Argv(args);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program `name` as found on the PATH, or empty.
std::string FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        const std::string file = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (access(file.c_str(), X_OK) == 0) return file;
    }
    return {};
}

int faults = 0;

void Report(const std::string& what, double value, const char* unit, double target, bool lowerIsBetter = true) {
    const bool met = lowerIsBetter ? value <= target : value >= target;
    if (!met) ++faults;
    std::printf("%-52s %10.2f %-4s target %s %8.2f %s  %s\n", what.c_str(), value, unit, lowerIsBetter ? "<=" : ">=", target,
                unit, met ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kartrace_budgets PROGRAM [MAP...]\n");
        return 2;
    }
    const std::string program = argv[1];
    const std::vector<std::string> only(argv + 2, argv + argc);
    engine::Log::SetQuiet(true);
    engine::FrameSystems::Register();
    auto previous = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());

    engine::Runtime::Get().Reset();
    engine::SceneManager::LoadScene("Main");
    const ResourcesManager* resources = engine::FindObjectOfType<ResourcesManager>(true);
    // Names first: a reset forgets the loaded data assets.
    std::vector<std::string> names;
    if (resources)
        for (const MapData* map : resources->mapDatas) names.push_back(map->mapName);
    std::printf("%-52s %10s\n", "measure", "value");
    std::vector<int> maps;
    for (int map = 0; map < static_cast<int>(names.size()); ++map)
        if (only.empty() || std::find(only.begin(), only.end(), names[static_cast<size_t>(map)]) != only.end()) maps.push_back(map);
    // The best races of each map, with its own grid and with 18 karts.
    std::vector<RaceCost> owns(maps.size()), fulls(maps.size());
    for (int round = 0; round < kRounds; ++round)
        for (size_t i = 0; i < maps.size(); ++i) {
            const RaceCost own = Race(maps[i], 0);
            const RaceCost full = Race(maps[i], 18);
            if (round == 0) {
                owns[i] = own;
                fulls[i] = full;
            } else {
                KeepBest(owns[i], own);
                KeepBest(fulls[i], full);
            }
        }
    for (size_t i = 0; i < maps.size(); ++i) {
        const std::string& name = names[static_cast<size_t>(maps[i])];
        const RaceCost& own = owns[i];
        const RaceCost& full = fulls[i];
        if (!own.finished || !full.finished) {
            std::printf("%s: the race did not finish\n", name.c_str());
            ++faults;
            continue;
        }
        Report(name + ": race frame, " + std::to_string(own.karts) + " karts", own.meanMicros, "us", 33);
        // A full grid is held to the map's own budget plus the budget of each extra computer kart.
        Report(name + ": race frame, " + std::to_string(full.karts) + " karts", full.meanMicros, "us",
               33 + 5.0 * std::max(0, full.karts - own.karts));
        Report(name + ": cost of a computer kart", (full.meanMicros - own.meanMicros) / std::max(1, full.karts - own.karts), "us", 5);
        Report(name + ": speed, " + std::to_string(own.karts) + " karts (x real time)", own.simulatedSeconds / own.wallSeconds,
               "x", 1000, false);
        Report(name + ": allocations in a race, finish aside", static_cast<double>(std::max(own.raceAllocations, full.raceAllocations)), "", 0);
        // Saving the result writes the stored best times, which the game does once a race: shown, no budget.
        std::printf("%-52s %10ld      (the result saved; no budget)\n", (name + ": allocations in the finish frame").c_str(),
                    std::max(own.finishAllocations, full.finishAllocations));
        Report(name + ": costliest race frame", std::max(own.worstMicros, full.worstMicros) / 1000, "ms", 2);
        Report(name + ": map-load frame", std::max(own.loadMicros, full.loadMicros) / 1000, "ms", 15);
    }
    engine::Runtime::Get().Reset();
    engine::Preferences::SetCurrent(std::move(previous));
    if (!only.empty()) return faults == 0 ? 0 : 1;

    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("kartrace-budgets-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    double best = 1e9, millis = 0, peak = 0;
    for (int i = 0; i < 9; ++i)
        if (TimeProgram({program, "--headless", "--frames", "1", "--data-dir", data.string()}, millis))
            best = std::min(best, millis);
    Report("headless start to the home scene (best of 9)", best, "ms", 50);
    const std::string script = std::string(KARTRACE_SOURCE_DIR) + "/scripts/race.txt";
    if (RunProgram({program, "--headless", "--script", script, "--data-dir", data.string()}, millis, peak))
        Report("peak memory of a headless race", peak, "MiB", 40);
    else
        std::printf("peak memory of a headless race: the run failed\n"), ++faults;
    // Without a display the program would fall back to drawing nothing, which is not a windowed race: a
    // virtual one of the common desktop size (1920x1080; the portrait window takes 90% of its height) stands
    // in when xvfb-run is installed. The largest process of the run is the game's (the virtual display's
    // server is smaller).
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    std::vector<std::string> windowed = {program, "--script", script, "--data-dir", data.string()};
    if (!display) {
        const std::string xvfb = FindInPath("xvfb-run");
        if (!xvfb.empty()) windowed.insert(windowed.begin(), {xvfb, "-a", "-s", "-screen 0 1920x1080x24"});
    }
    if (!display && windowed.front() == program)
        std::printf("%-52s not measured (no display here, and no xvfb-run)\n", "peak memory of a windowed race");
    else if (RunProgram(windowed, millis, peak))
        Report("peak memory of a windowed race", peak, "MiB", 150);
    else
        std::printf("peak memory of a windowed race: the run failed\n"), ++faults;
    std::filesystem::remove_all(data);
    return faults == 0 ? 0 : 1;
}
