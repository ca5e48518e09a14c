/*
 * Runs the result screen's navigation buttons against a working scene manager, with scenes and a
 * kart template written as text into a temporary assets directory. SetUp loads the main scene,
 * lets the scene manager bring up the home scene, starts a race, and then leaves the map number
 * and the load log in a known state. A test builds one button, clicks it twice in a row and checks
 * the stored map number and the scenes loaded since SetUp. The map number counts from 1 while the
 * map list is indexed from 0, so number 2 stands for RaceTwo.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetsDirectory.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Map/Map.h"
#include "game/Menus/LoadingScreen.h"
#include "game/UI/Buttons/BHome.h"
#include "game/UI/Buttons/BNext.h"
#include "game/UI/Buttons/BRetry.h"
#include "game/UI/UnlockPopup.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "game/support/MapSceneText.h"
#include "velkit/HubFixture.h"
#include "engine/data/TempDirectory.h"

namespace {


// The main scene's objects over the hub, a home scene and two race scenes; a race of "Blaze" on the first
// map has just ended, its result screen having advanced the map number from 2 to 3.
class NavigationButtons : public testsupport::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The assets directory is switched before the first scene load, so the scene list, the
        // scenes and the kart template come from the files written below.
        engine::AssetsDirectory::Set(dir.path());
        Write("Scenes/scenes.json", R"({"scenes": ["Main", "Home", "RaceOne", "RaceTwo"]})");
        Write("Scenes/Main.scene.json", R"({"objects": []})");
        Write("Scenes/Home.scene.json", R"({"objects": [{"name": "HomeMenu"}]})");
        Write("Scenes/RaceOne.scene.json", testsupport::MapSceneText("MapOne"));
        Write("Scenes/RaceTwo.scene.json", testsupport::MapSceneText("MapTwo"));
        Write("Resources/Karts/Blaze.template.json", R"({"objects": [{"name": "Blaze", "components": [{"type": "Kart"}]}]})");
        for (const char* scene : {"RaceOne", "RaceTwo"}) {
            auto data = std::make_unique<MapData>();
            // Scene and map share one name here, so the scene name in the load log also tells
            // which map was taken.
            data->sceneName = scene;
            data->mapName = scene;
            maps.push_back(std::move(data));
        }
        StartHub();
        // The main scene comes first among the loaded scenes, as in the game.
        ASSERT_TRUE(engine::SceneManager::LoadScene("Main").IsValid());
        // The fields below are assigned while the batch is open, so the components are already
        // wired to each other when it closes.
        runtime().BeginCreationBatch();
        engine::GameObject& cover = engine::GameObject::Create("LoadingScreen");
        auto& screen = cover.AddComponent<LoadingScreen>();
        engine::GameObject::Create("Cover", &cover.transform()).AddComponent<engine::UiImage>();
        engine::GameObject& main = engine::GameObject::Create("Main");
        scenes = &main.AddComponent<ZdSceneManager>();
        scenes->loadingScreen = &screen;
        scenes->defaultScene = "Home";
        data = &main.AddComponent<DataManager>();
        auto& resources = main.AddComponent<ResourcesManager>();
        // The resources manager gets plain pointers; the fixture's list of maps keeps the
        // ownership.
        for (const auto& m : maps) resources.mapDatas.push_back(m.get());
        game = &main.AddComponent<Game>();
        game->zdSceneManager = scenes;
        runtime().EndCreationBatch();
        FinishSwap();  // the home scene
        // Index 0 is the RaceOne entry, so RaceOne is the running scene when a test begins.
        game->Reset("Blaze", 0);
        FinishSwap();
        data->NextMap();
        data->NextMap();
        // Registered after the setup loads, so the log holds just what a test's own clicks load.
        engine::SceneManager::sceneLoaded().AddListener(
            [this](engine::SceneHandle scene, engine::LoadSceneMode) { loads.push_back(scene.name()); });
    }
    void TearDown() override {
        HubFixture::TearDown();
        // Later tests must not look for assets in the temporary directory, which goes away with
        // this fixture.
        engine::AssetsDirectory::Set(engine::AssetsDirectory::Default());
    }

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = dir.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(file, std::ios::binary) << text;
    }
    void FinishSwap() {
        // One frame runs before the first check, so a load requested just now can begin. The limit
        // of 300 frames keeps a load that never ends from hanging the test.
        Frames(1);
        for (int i = 0; i < 300 && scenes->isLoading(); ++i) Frames(1);
    }
    // A navigation button of the result screen, in the race scene.
    template <class B>
    engine::Button& MakeButton() {
        // B needs a registered type name and a button field, which is set before the batch closes.
        runtime().BeginCreationBatch();
        engine::GameObject& go = engine::GameObject::Create(engine::TypeRegistry::Of<B>().name);
        engine::Button& button = go.AddComponent<engine::Button>();
        go.AddComponent<B>().button = &button;
        runtime().EndCreationBatch();
        return button;
    }
    // Two quick clicks, then the navigation.
    void DoubleClick(engine::Button& button) {
        // No frame runs between the clicks, so the second arrives before the first one's
        // navigation is done. A button that acted on both would move the map number or load the
        // scene twice.
        button.onClick.Invoke();
        button.onClick.Invoke();
        FinishSwap();
    }

    enginetest::TempDirectory dir;
    std::vector<std::unique_ptr<MapData>> maps;
    ZdSceneManager* scenes = nullptr;
    DataManager* data = nullptr;
    Game* game = nullptr;
    std::vector<std::string> loads;
};

TEST_F(NavigationButtons, RetryStepsTheMapNumberBackOnceAndRacesTheSameMap) {
    ASSERT_EQ(data->GetMapNumber(), 3);
    DoubleClick(MakeButton<BRetry>());
    EXPECT_EQ(data->GetMapNumber(), 2);
    EXPECT_EQ(loads, std::vector<std::string>{"RaceOne"});
    EXPECT_EQ(game->map()->gameObject().name(), "MapOne");
}

TEST_F(NavigationButtons, RetryOnAnUnknownSceneTakesTheStoredMap) {
    // The running scene is still RaceOne, but no map entry names it now, so the map cannot be
    // found by its scene name.
    maps[0]->sceneName = "Elsewhere";
    DoubleClick(MakeButton<BRetry>());
    // -1 after the step back: the stored number 2 minus one, the second map.
    EXPECT_EQ(data->GetMapNumber(), 2);
    EXPECT_EQ(loads, std::vector<std::string>{"RaceTwo"});
}

TEST_F(NavigationButtons, NextRacesTheMapTheResultOpened) {
    data->PrevMap();  // the result's one step: 2
    DoubleClick(MakeButton<BNext>());
    EXPECT_EQ(data->GetMapNumber(), 2);
    EXPECT_EQ(loads, std::vector<std::string>{"RaceTwo"});
}

TEST_F(NavigationButtons, HomeLoadsTheHomeSceneOnce) {
    DoubleClick(MakeButton<BHome>());
    EXPECT_EQ(loads, std::vector<std::string>{"Home"});
    EXPECT_EQ(data->GetMapNumber(), 3);
}

TEST_F(NavigationButtons, UnlockPopupSeeGoesHomeOneMoreMapAhead) {
    runtime().BeginCreationBatch();
    engine::GameObject& go = engine::GameObject::Create("UnlockPopup");
    engine::Button& see = engine::GameObject::Create("See", &go.transform()).AddComponent<engine::Button>();
    go.AddComponent<UnlockPopup>().bSee = &see;
    runtime().EndCreationBatch();
    Frames(1);  // its start step wires the button
    DoubleClick(see);
    EXPECT_EQ(data->GetMapNumber(), 4) << "two steps above the 2 before the race";
    EXPECT_EQ(loads, std::vector<std::string>{"Home"});
}

}  // namespace
