#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiImage.h"
#include "game/Menus/LoadingScreen.h"
#include "game/Utils/ZdSceneManager.h"

namespace {

using engine::SceneManager;
using scenetest::Journal;

// The main scene's swapper and loading screen, made in code, over a build of a home and a race scene whose
// objects write their hooks to the probe journal.
class ZdSceneManagerTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        WriteSceneList({"Main", "Home", "Race"});
        WriteScene("Main", R"({"objects": []})");
        WriteScene("Home", OneProbe("HomeRoot", "home"));
        WriteScene("Race", OneProbe("RaceRoot", "race"));
        SceneManager::sceneLoaded().AddListener(
            [](engine::SceneHandle scene, engine::LoadSceneMode) { Journal().push_back("sceneLoaded " + scene.name()); });
        SceneManager::sceneUnloaded().AddListener(
            [](engine::SceneHandle scene) { Journal().push_back("sceneUnloaded " + scene.name()); });
    }

    ZdSceneManager& MakeSwapper(const std::string& defaultScene) {
        engine::GameObject& cover = engine::GameObject::Create("LoadingScreen");
        screen_ = &cover.AddComponent<LoadingScreen>();
        image_ = &engine::GameObject::Create("Cover", &cover.transform()).AddComponent<engine::UiImage>();
        ZdSceneManager& swapper = engine::GameObject::Create("ZdSceneManager").AddComponent<ZdSceneManager>();
        swapper.loadingScreen = screen_;
        swapper.defaultScene = defaultScene;
        swapper_ = &swapper;
        return swapper;
    }

    // Runs frames until the condition holds (at most 10 s); the game time then.
    template <class F>
    double RunUntil(F&& condition) {
        for (int i = 0; i < 300 && !condition(); ++i) Frames(1);
        EXPECT_TRUE(condition());
        return engine::Time::timeAsDouble();
    }
    bool Loaded(const std::string& name) const { return SceneManager::GetSceneByName(name).IsValid(); }
    bool screenShown() const { return screen_->gameObject().activeSelf(); }
    // Until the first swap is over: the cover faded out and put away.
    void FinishSwap() {
        RunUntil([&] { return !swapper_->isLoading(); });
        RunUntil([&] { return !screenShown(); });
    }

    ZdSceneManager* swapper_ = nullptr;
    LoadingScreen* screen_ = nullptr;
    engine::UiImage* image_ = nullptr;
};

TEST_F(ZdSceneManagerTest, StartLoadsTheHomeSceneBehindTheLoadingScreenInOrder) {
    ZdSceneManager& swapper = MakeSwapper("Home");
    ZdSceneManager::OnLoaded += [] { Journal().push_back("OnLoaded"); };
    Frames(1);  // start step: the swap begins
    const double start = engine::Time::timeAsDouble();
    EXPECT_TRUE(swapper.isLoading());
    EXPECT_TRUE(screenShown());

    // Nothing happens under the cover until it is fully shown.
    RunUntil([&] { return engine::Time::timeAsDouble() >= start + 0.45; });
    EXPECT_FALSE(Loaded("Home"));
    const double loaded = RunUntil([&] { return Loaded("Home"); });
    EXPECT_NEAR(loaded - start, 0.5, 0.1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Home");
    EXPECT_EQ(swapper.currentScene.name(), "Home");
    // The action runs after the new scene's creation hooks and before its start steps.
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"home.Awake", "sceneLoaded Home", "OnLoaded", "home.Start"}));

    // The guard and the cover stay a second after the load, then the cover fades out for 0.5 s.
    const double released = RunUntil([&] { return !swapper.isLoading(); });
    EXPECT_NEAR(released - loaded, 1.0, 0.1);
    EXPECT_TRUE(screenShown());
    const double hidden = RunUntil([&] { return !screenShown(); });
    EXPECT_NEAR(hidden - released, 0.5, 0.1);
    EXPECT_FLOAT_EQ(image_->alpha(), 0.0f);
}

TEST_F(ZdSceneManagerTest, ARequestDuringASwapIsDroppedButItsHandlerRunsAtThatSwapsEnd) {
    ZdSceneManager& swapper = MakeSwapper("");
    swapper.LoadScene("Home");
    swapper.LoadScene("Race");  // same frame: dropped
    int handlerRuns = 0;
    ZdSceneManager::OnLoaded += [&] { ++handlerRuns; };
    const double loaded = RunUntil([&] { return Loaded("Home"); });
    Frames(1);
    EXPECT_EQ(handlerRuns, 1);

    // 0.9 s after the load the guard still holds.
    RunUntil([&] { return engine::Time::timeAsDouble() >= loaded + 0.9; });
    ASSERT_TRUE(swapper.isLoading());
    swapper.LoadScene("Race");
    FinishSwap();
    EXPECT_FALSE(Loaded("Race"));
    EXPECT_EQ(handlerRuns, 1);  // once only: no second run without a new load
}

TEST_F(ZdSceneManagerTest, ARequestOnceTheFadeOutStartedSwapsTheContentScene) {
    ZdSceneManager& swapper = MakeSwapper("Home");
    RunUntil([&] { return Loaded("Home") && !swapper.isLoading(); });
    ASSERT_TRUE(screenShown());  // still fading out
    Journal().clear();
    std::vector<std::string> atAction;
    swapper.LoadScene("Race");
    ZdSceneManager::OnLoaded += [&] { atAction.push_back(SceneManager::GetActiveScene().name()); };
    RunUntil([&] { return Loaded("Race"); });
    Frames(1);
    // The old content scene is gone before the new one loads; the cover's hide did not cut the swap short.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"home.OnDestroy", "sceneUnloaded Home", "race.Awake",
                                                   "sceneLoaded Race", "race.Start"}));
    EXPECT_EQ(atAction, std::vector<std::string>{"Race"});
    EXPECT_EQ(swapper.currentScene.name(), "Race");
    EXPECT_FALSE(Loaded("Home"));
    FinishSwap();
    EXPECT_TRUE(Loaded("Race"));
}

TEST_F(ZdSceneManagerTest, HandlersAddedWhileTheActionRunsAreDiscarded) {
    ZdSceneManager& swapper = MakeSwapper("Home");
    int late = 0;
    ZdSceneManager::OnLoaded += [&] { ZdSceneManager::OnLoaded += [&] { ++late; }; };
    FinishSwap();
    swapper.LoadScene("Race");
    FinishSwap();
    EXPECT_TRUE(Loaded("Race"));
    EXPECT_EQ(late, 0);
}

TEST_F(ZdSceneManagerTest, NoDefaultSceneLoadsNothingAndShowsNoCover) {
    MakeSwapper("");
    screen_->gameObject().SetActive(false);
    Frames(30);
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_FALSE(screenShown());
}

TEST_F(ZdSceneManagerTest, FrozenTimeHoldsTheSwap) {
    ZdSceneManager& swapper = MakeSwapper("Home");
    Frames(1);
    engine::Time::SetTimeScale(0);
    Frames(60);
    EXPECT_FALSE(Loaded("Home"));
    engine::Time::SetTimeScale(1);
    RunUntil([&] { return Loaded("Home"); });
    engine::Time::SetTimeScale(0);
    Frames(90);
    EXPECT_TRUE(swapper.isLoading());
    engine::Time::SetTimeScale(1);
    FinishSwap();
}

TEST_F(ZdSceneManagerTest, ASceneThatCannotLoadReleasesTheGame) {
    ZdSceneManager& swapper = MakeSwapper("");
    int dropped = 0;
    swapper.LoadScene("Nowhere");
    ZdSceneManager::OnLoaded += [&] { ++dropped; };
    RunUntil([&] { return !swapper.isLoading(); });
    EXPECT_EQ(log.Count("[ZdSceneManager] cannot load the scene \"Nowhere\"", engine::LogLevel::Error), 1);
    RunUntil([&] { return !screenShown(); });

    // The next swap works and the failed request's handler is gone.
    swapper.LoadScene("Home");
    FinishSwap();
    EXPECT_TRUE(Loaded("Home"));
    EXPECT_EQ(dropped, 0);
}

TEST_F(ZdSceneManagerTest, AMapThatCannotLoadAfterHomeWasUnloadedGoesBackHome) {
    ZdSceneManager& swapper = MakeSwapper("Home");
    FinishSwap();
    ASSERT_TRUE(Loaded("Home"));
    swapper.LoadScene("Nowhere");
    RunUntil([&] { return !Loaded("Home"); });
    RunUntil([&] { return Loaded("Home") && !swapper.isLoading(); });
    EXPECT_EQ(log.Count("cannot load the scene \"Nowhere\"", engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Has("back to the home scene"));
    RunUntil([&] { return !screenShown(); });
    EXPECT_EQ(swapper.currentScene.name(), "Home");
}

}  // namespace
