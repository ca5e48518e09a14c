#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/data/Json.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "game/Boost.h"
#include "game/CylRamp.h"
#include "game/Obstacles/AgentMonsterObstacle.h"
#include "game/Obstacles/MonsterObstacle.h"
#include "game/SnowBloc.h"
#include "game/TankExplosions.h"
#include "game/Water.h"
#include "engine/scene/SceneManager.h"
#include "game/Autopilot.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/KillZone.h"
#include "game/Map/Map.h"
#include "game/Player/Player.h"
#include "game/Track.h"
#include "game/Utils/ResourcesManager.h"
#include "game/support/GameRaceFixture.h"

namespace {

// The game's own scenes and data, raced by the autopilot from the main scene on.
class AutopilotTest : public testsupport::GameRaceFixture, public ::testing::WithParamInterface<int> {
protected:
    struct Result {
        bool finished = false;
        float time = 0;
        int framesFalling = 0;  // the kart fell off and is being put back on the road
        float defaultBestTime = 0;
        std::map<std::string, int> pieces;      // in the loaded map, per kind of the map descriptions
        std::map<std::string, int> described;   // in the map's description
        bool navMesh = false;                   // the map's baked navigation mesh loaded
        int walkersOnMesh = 0;
    };

    template <class T>
    static int Count() {
        return static_cast<int>(engine::FindObjectsOfType<T>(true).size());
    }

    // The map's pieces by the kinds its description names them with (each monster is an obstacle too).
    static std::map<std::string, int> PiecesInPlay() {
        const int obstacles = Count<Obstacle>(), monsters = Count<MonsterObstacle>();
        const int walkers = Count<AgentMonsterObstacle>();
        return {{"BoostPad", Count<Boost>()},     {"Ramp", Count<CylRamp>()},       {"SnowBlock", Count<SnowBloc>()},
                {"Tank", Count<TankExplosions>()}, {"Obstacle", obstacles - monsters}, {"Monster", monsters - walkers},
                {"WalkingMonster", walkers},       {"Water", Count<Water>()}};
    }

    static std::map<std::string, int> Described(const std::string& scene) {
        std::ifstream in(std::string(KARTRACE_SOURCE_DIR) + "/tools/mapgen/maps/" + scene + ".json");
        std::map<std::string, int> kinds = {{"BoostPad", 0}, {"Ramp", 0},    {"SnowBlock", 0},      {"Tank", 0},
                                            {"Obstacle", 0}, {"Monster", 0}, {"WalkingMonster", 0}, {"Water", 0}};
        const engine::Json json = engine::Json::parse(in, nullptr, false);
        if (json.is_object() && json.contains("pieces"))
            for (const engine::Json& p : json["pieces"]) ++kinds[p.value("kind", std::string())];
        return kinds;
    }

    // One race of `kart` on map `index`, driven by the autopilot, for at most `limit` seconds of game time.
    Result Race(const std::string& kart, int index, double limit = 300) {
        Result result;
        Autopilot::Engage(true);
        Map* map = StartRace(kart, index);
        if (!map) return result;
        result.defaultBestTime = map->mapData->defaultBestTime.time;
        result.pieces = PiecesInPlay();
        result.described = Described(map->mapData->sceneName);
        engine::NavigationSystem::Get().EnsureBuilt();
        result.navMesh = engine::NavigationSystem::Get().mesh().valid();
        map->onTrackEnded.AddListener([&result](float time) {
            result.finished = true;
            result.time = time;
        });
        const double end = engine::Time::timeAsDouble() + limit;
        while (!result.finished && engine::Time::timeAsDouble() < end) {
            Frames(1);
            const Kart* playerKart = engine::FindObjectOfType<Player>()->playerKart.Get();
            // A stun by a hazard only costs time; a fall puts the kart back on the road.
            if (KillZone::IsRespawning(playerKart->gameObject())) ++result.framesFalling;
        }
        for (const AgentMonsterObstacle* walker : engine::FindObjectsOfType<AgentMonsterObstacle>())
            if (walker->_navMeshAgent && walker->_navMeshAgent->isOnNavMesh()) ++result.walkersOnMesh;
        return result;
    }
};

// One map of the table per case, so the races run side by side. With the map's pieces in play, as its
// description places them: the kart takes the boost pads, passes the hazards and may be stunned, but never
// falls.
TEST_P(AutopilotTest, DrivesTheMapWithItsPiecesToTheFinishWithoutAFallAndBeatsItsDefaultBestTime) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main").IsValid());
    const int index = GetParam();
    if (index >= static_cast<int>(engine::FindObjectOfType<ResourcesManager>()->mapDatas.size())) GTEST_SKIP();
    const Result result = Race("Blaze", index);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.framesFalling, 0);
    EXPECT_EQ(result.pieces, result.described);
    EXPECT_EQ(result.described.at("Water"), 1);
    EXPECT_TRUE(result.navMesh);
    EXPECT_EQ(result.walkersOnMesh, result.described.at("WalkingMonster"));
    EXPECT_LT(result.time, result.defaultBestTime);
    EXPECT_EQ(log.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(MapTable, AutopilotTest, ::testing::Range(0, 6));

}  // namespace
