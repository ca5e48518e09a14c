/*
 * Loads the game's Main scene in the test process, checks what it holds and follows its swap to
 * the Home scene, then runs the built program as a separate process and reads the same order from
 * its output. The in-process tests share a listener that notes each loaded scene's name, so a
 * repeated or missing load shows in the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/data/TempDirectory.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/MapData.h"
#include "game/Menus/LoadingScreen.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ManagerQualitySetting.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "support/RuntimeFixture.h"
#include "support/RunCommand.h"

namespace {

using engine::SceneManager;

// The game's own main scene over an in-memory store.
class MainSceneTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // SetCurrent hands back the store it replaces; it is kept here for TearDown to put back.
        previous_ = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());
        SceneManager::sceneLoaded().AddListener(
            [this](engine::SceneHandle scene, engine::LoadSceneMode) { loads_.push_back(scene.name()); });
    }
    void TearDown() override {
        // The runtime goes down while the memory store is still current, so anything written
        // during the teardown cannot land in the restored store.
        RuntimeFixture::TearDown();
        engine::Preferences::SetCurrent(std::move(previous_));
    }

    std::vector<std::string> loads_;

private:
    std::unique_ptr<engine::PreferencesStore> previous_;
};

TEST_F(MainSceneTest, SwapsInTheHomeSceneBehindTheLoadingScreenAndDropsARequestMeanwhile) {
    ASSERT_TRUE(SceneManager::LoadScene("Main").IsValid());
    auto* swapper = engine::FindObjectOfType<ZdSceneManager>();
    auto* screen = engine::FindObjectOfType<LoadingScreen>(true);
    ASSERT_NE(swapper, nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(swapper->loadingScreen.Get(), screen);
    std::vector<engine::UiImage*> images;
    screen->gameObject().GetComponentsInChildren(images);
    ASSERT_FALSE(images.empty());
    // The screen can only hide the swap if its images are fully opaque.
    for (engine::UiImage* image : images) EXPECT_FLOAT_EQ(image->alpha(), 1.0f);

    Frames(1);  // start steps: the swap to the home scene begins
    ASSERT_TRUE(swapper->isLoading());
    swapper->LoadScene("Main");  // during the swap: dropped
    bool coveredAtLoad = false;
    // The flag has to be taken inside the callback: by the time RunFor returns the screen is
    // switched off again.
    ZdSceneManager::OnLoaded += [&] { coveredAtLoad = screen->gameObject().activeSelf(); };
    RunFor(3);
    // The dropped request would have loaded the main scene a second time.
    EXPECT_EQ(loads_, (std::vector<std::string>{"Main", "Home"}));
    EXPECT_TRUE(coveredAtLoad);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Home");
    EXPECT_EQ(swapper->currentScene.name(), "Home");
    EXPECT_FALSE(swapper->isLoading());
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(MainSceneTest, HoldsTheProgressAndTheMapTable) {
    ASSERT_TRUE(SceneManager::LoadScene("Main").IsValid());
    auto* data = engine::FindObjectOfType<DataManager>();
    auto* resources = engine::FindObjectOfType<ResourcesManager>();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(resources, nullptr);
    EXPECT_NE(data->bestTimeDataManager.Get(), nullptr);
    const std::vector<std::string> names = {"Meadow", "Canyon", "Glacier", "Harbor", "Forest", "Dunes"};
    // Stops here on a different size, as the loop below indexes both lists; the order counts too,
    // since entry i must carry name i.
    ASSERT_EQ(resources->mapDatas.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(resources->mapDatas[i]->mapName, names[i]);
        EXPECT_NE(resources->mapDatas[i]->mapIcon, nullptr) << names[i];
    }
}

TEST_F(MainSceneTest, ChoosesTheGraphicsQualityBeforeTheDataComponents) {
    ASSERT_TRUE(SceneManager::LoadScene("Main").IsValid());
    auto* quality = engine::FindObjectOfType<ManagerQualitySetting>();
    ASSERT_NE(quality, nullptr);
    // No frame has run since the load, so the choice must already have been made while the scene
    // loaded.
    EXPECT_NE(quality->currentQuality(), ManagerQualitySetting::Quality::none);
    // The order is checked through the type priorities, not by watching the calls; equal
    // priorities fail as well.
    EXPECT_LT(quality->type().priority, engine::FindObjectOfType<DataManager>()->type().priority);
    EXPECT_FALSE(quality->Debug);  // the cycle button is for development set-ups
    EXPECT_NE(quality->ChangeQualityButton.Get(), nullptr);
}

// The program itself, headless: the main scene loads first, then the home scene.
TEST(Program, HeadlessRunLoadsTheMainSceneThenTheHomeScene) {
    enginetest::TempDirectory dir;
    // The quotes keep a path with spaces as one argument, and 2>&1 joins the error stream to the
    // output so that the searches below cover both.
    const std::string command = std::string(KARTRACE_BINARY) + " --headless --frames 120 --data-dir '" +
                                dir.path().string() + "' 2>&1";
    const auto [status, output] = testsupport::RunCommand(command);
    EXPECT_EQ(status, 0) << output;
    const size_t main = output.find("Loaded scene 'Main'");
    const size_t home = output.find("Loaded scene 'Home'");
    // Both lines must be present before their positions are compared: npos is the largest size_t,
    // so a missing Home line would otherwise pass as coming last.
    ASSERT_NE(main, std::string::npos) << output;
    ASSERT_NE(home, std::string::npos) << output;
    EXPECT_LT(main, home);
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_EQ(output.find("rror"), std::string::npos) << output;
}

}  // namespace
