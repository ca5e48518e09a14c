/*
 * Drives Game through whole map changes: Reset asks the scene manager for a race scene, and once
 * that is loaded the kart is spawned and a TimeAttack mode is attached to the map. The fixture
 * writes tiny scenes to a temporary assets directory, builds the main objects in code and records
 * each state change. Tests call Reset, step frames with FinishSwap, then look at the map, the
 * modes and the states. Starting the track, not loading it, is what moves the game from Home to
 * Playing.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetsDirectory.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Map/TimeAttack.h"
#include "game/Menus/LoadingScreen.h"
#include "game/Player/Player.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "game/support/MapSceneText.h"
#include "velkit/HubFixture.h"
#include "../engine/data/TempDirectory.h"

namespace {

using States = Game::States;


// The main scene's game objects made in code over the hub, with two race scenes and one kart template in
// an assets directory of the test's own.
class GameTest : public testsupport::HubFixture {
protected:
    // The directory is set and the files are written before the hub starts, so scenes and
    // templates are looked up here and not among the game's own assets.
    void SetUp() override {
        HubFixture::SetUp();
        engine::AssetsDirectory::Set(dir.path());
        Write("Scenes/scenes.json", R"({"scenes": ["Main", "RaceOne", "RaceTwo"]})");
        Write("Scenes/Main.scene.json", R"({"objects": []})");
        Write("Scenes/RaceOne.scene.json", testsupport::MapSceneText("MapOne"));
        Write("Scenes/RaceTwo.scene.json", testsupport::MapSceneText("MapTwo"));
        Write("Resources/Karts/Blaze.template.json", R"({"objects": [{"name": "Blaze", "components": [{"type": "Kart"}]}]})");
        for (const char* scene : {"RaceOne", "RaceTwo"}) {
            auto data = std::make_unique<MapData>();
            data->sceneName = scene;
            data->mapName = scene;
            maps.push_back(std::move(data));
        }

        StartHub();
        // The batch holds the objects together while their references are wired. The state
        // listener is added inside it too, before the first state is announced, so changes begins
        // with Home.
        runtime().BeginCreationBatch();
        engine::GameObject& cover = engine::GameObject::Create("LoadingScreen");
        auto& screen = cover.AddComponent<LoadingScreen>();
        engine::GameObject::Create("Cover", &cover.transform()).AddComponent<engine::UiImage>();
        engine::GameObject& main = engine::GameObject::Create("Main");
        scenes = &main.AddComponent<ZdSceneManager>();
        scenes->loadingScreen = &screen;
        data = &main.AddComponent<DataManager>();
        auto& resources = main.AddComponent<ResourcesManager>();
        // The table order gives the map indexes: 0 is RaceOne with the object MapOne, 1 is RaceTwo
        // with MapTwo.
        for (const auto& m : maps) resources.mapDatas.push_back(m.get());
        game = &main.AddComponent<Game>();
        game->zdSceneManager = scenes;
        game->onStateChange().AddListener([this](States s) { changes.push_back(s); });
        runtime().EndCreationBatch();
        Frames(1);
    }
    // The assets directory is a global setting, so it goes back to the default for the tests that
    // follow.
    void TearDown() override {
        HubFixture::TearDown();
        engine::AssetsDirectory::Set(engine::AssetsDirectory::Default());
    }

    // Creates missing folders first, since opening a file does not. Binary mode writes the text
    // unchanged on each platform.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = dir.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Frames until the swap under way is over (at most 10 s).
    void FinishSwap() {
        // Waits for the reset's message, then for the loading to end. A message left from an
        // earlier reset would end the first wait at once, so a test that resets again clears the
        // log before it.
        for (int i = 0; i < 300 && !log.Has("Reset After Load"); ++i) Frames(1);
        for (int i = 0; i < 300 && scenes->isLoading(); ++i) Frames(1);
    }
    static std::vector<TimeAttack*> Modes() { return engine::FindObjectsOfType<TimeAttack>(true); }

    enginetest::TempDirectory dir;
    // Owns the map data; the resources manager holds plain pointers into it, so the entries must
    // stay alive while the hub runs.
    std::vector<std::unique_ptr<MapData>> maps;
    ZdSceneManager* scenes = nullptr;
    DataManager* data = nullptr;
    Game* game = nullptr;
    std::vector<States> changes;
};

TEST_F(GameTest, StartsAtHomeAndCapsTheFrameRate) {
    EXPECT_EQ(game->state(), States::Home);
    EXPECT_EQ(changes, std::vector<States>{States::Home});
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    // Setting the current state again must not notify the listeners.
    game->SetState(States::Home);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(ZDManager::instance()->HasGameStarted());
}

TEST_F(GameTest, AResetLoadsTheMapSpawnsTheKartAndAttachesTheModeBeforeTheSceneStarts) {
    game->Reset("Blaze", 1);
    FinishSwap();
    ASSERT_TRUE(log.Has("Reset After Load"));
    Map* map = game->map();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->gameObject().name(), "MapTwo");
    // One mode in all and one on the map together prove that the mode sits on the map and nowhere
    // else.
    EXPECT_EQ(Modes().size(), 1u);
    EXPECT_NE(map->gameObject().GetComponent<TimeAttack>(), nullptr);

    const Player* player = engine::FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    Kart* kart = player->playerKart.Get();
    ASSERT_NE(kart, nullptr);
    EXPECT_EQ(kart->gameObject().name(), "Blaze");
    EXPECT_EQ(kart->transform().parent(), &player->transform());
    EXPECT_NEAR(glm::length(kart->transform().position() - engine::Vec3(0, 1, 50)), 0, 1e-4);
    EXPECT_EQ(engine::Runtime::Get().Find("PlaceholderKart"), nullptr);  // switched off
    EXPECT_EQ(game->state(), States::Home);

    // The track's start is the game's.
    data->NextLevel();
    map->StartTrack();
    EXPECT_EQ(game->state(), States::Playing);
    EXPECT_TRUE(ZDManager::instance()->HasGameStarted());
    EXPECT_EQ(ZDManager::instance()->currentLevel(), data->GetLevel());
}

TEST_F(GameTest, AResetToTheStoredMapTakesItsNumberOrAnyMapPastTheTable) {
    struct Case {
        int nextMaps;  // the stored number starts at 1
        std::vector<std::string> allowed;
    };
    // The stored number counts from 1 and the table from 0: no step gives number 1 and MapOne, one
    // step gives 2 and MapTwo. Two steps give 3, past the two entries, so either map is accepted.
    const Case cases[] = {{0, {"MapOne"}}, {1, {"MapTwo"}}, {2, {"MapOne", "MapTwo"}}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.nextMaps; ++i) data->NextMap();
        log.Clear();
        // An index of -1 asks for the stored map.
        game->Reset("Blaze", -1);
        FinishSwap();
        ASSERT_NE(game->map(), nullptr);
        const std::string loaded = game->map()->gameObject().name();
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), loaded), c.allowed.end()) << loaded;
        // Steps back to number 1, so that each case starts from the same place.
        for (int i = 0; i < c.nextMaps; ++i) data->PrevMap();
    }
}

TEST_F(GameTest, AResetDuringASwapIsRefusedSoTheMapGetsOneMode) {
    game->Reset("Blaze", 0);
    // The first swap is still under way, so this call is dropped, not queued: MapOne loads, and
    // the load handler runs once.
    game->Reset("Blaze", 1);
    EXPECT_TRUE(log.Has("Reset refused"));
    FinishSwap();
    ASSERT_NE(game->map(), nullptr);
    EXPECT_EQ(game->map()->gameObject().name(), "MapOne");
    EXPECT_EQ(Modes().size(), 1u);
    EXPECT_EQ(log.Count("Reset After Load"), 1);
}

TEST_F(GameTest, AMapIndexOutsideTheTableIsLoggedAndIgnored) {
    // 2 is the first index past the table of two, and -2 is used because -1 has a meaning of its
    // own.
    for (int index : {2, -2}) {
        game->Reset("Blaze", index);
        EXPECT_FALSE(scenes->isLoading());
        // OnLoaded is static, so a callback left by the refused reset would outlast it.
        EXPECT_FALSE(static_cast<bool>(ZdSceneManager::OnLoaded));
    }
    EXPECT_EQ(log.Count("no map at index", engine::LogLevel::Error), 2);
    // Gives a load that started anyway time to finish and show its mode.
    Frames(60);
    EXPECT_EQ(Modes().size(), 0u);
}

TEST_F(GameTest, ANewRaceGoesBackHomeUntilItsTrackStarts) {
    game->Reset("Blaze", 0);
    FinishSwap();
    game->map()->StartTrack();
    ASSERT_EQ(game->state(), States::Playing);

    log.Clear();
    game->Reset("Blaze", 1);
    // The state returns to Home within the Reset call, before the new scene is in.
    EXPECT_EQ(game->state(), States::Home);
    FinishSwap();
    EXPECT_EQ(game->map()->gameObject().name(), "MapTwo");
    EXPECT_EQ(Modes().size(), 1u);  // the first map's mode went with its scene
    game->map()->StartTrack();
    EXPECT_EQ(game->state(), States::Playing);
    // The full list also shows that loading the second map announces no extra state.
    EXPECT_EQ(changes, (std::vector<States>{States::Home, States::Playing, States::Home, States::Playing}));
}

}  // namespace
