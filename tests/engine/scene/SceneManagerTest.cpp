/*
 * Checks how scenes are loaded, made active and unloaded, by writing small scene files and
 * stepping frames by hand. Asynchronous calls take effect in a later frame, so the tests start an
 * operation, run Frames and then look at the result. Order is read from the journal that the
 * probes fill, and a test that compares it clears it first to drop the entries of earlier loads.
 * Main has build index 0, Level 1 and Broken 2, from their places in the list SetUp writes.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/Runtime.h"

using engine::LoadSceneMode;
using engine::SceneManager;
using scenetest::Journal;
using scenetest::SceneProbe;

namespace {

class SceneManagerTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        WriteSceneList({"Main", "Level", "Broken"});
        WriteScene("Main", OneProbe("Hub", "main"));
        // Late comes first in the file, yet Early's component has priority -5 against 0, so a
        // journal with early ahead of level shows that priority decides, not file order.
        WriteScene("Level", R"({"objects": [
            {"name": "Late", "components": [{"type": "SceneProbe", "fields": {"label": "level"}}]},
            {"name": "Early", "components": [{"type": "EarlySceneProbe", "fields": {"label": "early"}}]}]})");
        // No component is registered as Nope, so Broken is listed and parses as JSON but cannot be
        // built.
        WriteScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    }
};

}  // namespace

TEST_F(SceneManagerTest, LoadRunsCreationThenLoadedThenCompletionThenStartsOnALaterFrame) {
    ASSERT_TRUE(SceneManager::LoadScene("Main").IsValid());
    // Lets Main's pending Start run now, so that it does not land in the journal compared below.
    Frames(1);
    Journal().clear();

    SceneManager::sceneLoaded().AddListener([&](engine::SceneHandle scene, LoadSceneMode mode) {
        Journal().push_back("sceneLoaded " + scene.name() + (mode == LoadSceneMode::Additive ? " additive" : ""));
        // Made in the notification: starts with the scene's own objects.
        auto& extra = engine::GameObject::Create("Extra").AddComponent<SceneProbe>();
        extra.label = "extra";
    });
    auto operation = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    operation->completed.AddListener([&](engine::AsyncOperation& done) {
        Journal().push_back("completed " + done.scene().name());
    });
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(Journal().empty());  // never inside the call

    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FALSE(operation->failed());
    // "?" is the extra probe's Awake, which runs before its label is set.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"early.Awake", "level.Awake", "sceneLoaded Level additive", "?.Awake",
                                                   "completed Level"}));
    Journal().clear();
    // Start waits for the frame after the load. By then the extra probe has its label, and it
    // comes last, behind early at -5 and the scene's own level.
    Frames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"early.Start", "level.Start", "extra.Start"}));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheMainSceneAndSingleReplacesIt) {
    const engine::SceneHandle main = SceneManager::LoadScene(0);
    ASSERT_TRUE(main.IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    auto level = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    Frames(2);
    ASSERT_TRUE(level->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetSceneAt(0).name(), "Main");
    EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Level");
    EXPECT_EQ(SceneManager::GetSceneAt(1).buildIndex(), 1);
    EXPECT_TRUE(main.IsValid());
    // The first scene stays active until asked otherwise; new objects without a parent go there.
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    ASSERT_TRUE(SceneManager::SetActiveScene(level->scene()));
    EXPECT_EQ(engine::GameObject::Create("Spawned").scene(), level->scene().Get());

    auto single = SceneManager::LoadSceneAsync("Main", LoadSceneMode::Single);
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // A handle stands for one load, not for a name: the new scene is also called Main, yet the old
    // handle goes invalid.
    EXPECT_FALSE(main.IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene(), single->scene());
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjectsAndTheirHandlesReadNull) {
    SceneManager::LoadScene("Main");
    engine::GameObject& survivor = engine::GameObject::Create("Survivor");
    engine::DontDestroyOnLoad(survivor);
    auto load = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    // The load ends in the first frame and the Starts run in the second, so neither shows up after
    // the journal is cleared below.
    Frames(2);
    engine::Scene* level = load->scene().Get();
    ASSERT_NE(level, nullptr);
    // A Ref reads null once its object is destroyed, which the checks after the unload rely on; a
    // plain pointer would dangle.
    engine::Ref<engine::GameObject> late = level->rootObjects()[0];
    engine::Ref<SceneProbe> probe = late->GetComponent<SceneProbe>();
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded().AddListener([&](engine::SceneHandle scene) { unloaded.push_back(scene.name()); });
    Journal().clear();

    auto unload = SceneManager::UnloadSceneAsync(load->scene());
    // The call itself destroys nothing; the scene goes in the next frame.
    EXPECT_TRUE(late);
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(late);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(load->scene().IsValid());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Level"}));
    // Destruction here follows the file, level before early, the reverse of the priority order
    // seen in Awake and Start.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"level.OnDestroy", "early.OnDestroy"}));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(survivor.alive());
    EXPECT_TRUE(SceneManager::GetSceneByName("Main").IsValid());
}

TEST_F(SceneManagerTest, AMissingOrBrokenSceneCompletesWithAnErrorAndLoadsNothing) {
    SceneManager::LoadScene("Main");
    int loadedNotifications = 0;
    SceneManager::sceneLoaded().AddListener([&](engine::SceneHandle, LoadSceneMode) { ++loadedNotifications; });
    // Nowhere has no entry in the list and Broken fails on its component type. Both still complete
    // within one frame and report the failure through the operation.
    for (const char* name : {"Nowhere", "Broken"}) {
        auto operation = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
        bool completed = false;
        operation->completed.AddListener([&](engine::AsyncOperation&) { completed = true; });
        Frames(1);
        EXPECT_TRUE(completed);
        EXPECT_TRUE(operation->failed());
        EXPECT_FALSE(operation->scene().IsValid());
        EXPECT_NE(operation->error().find(name), std::string::npos) << operation->error();
    }
    EXPECT_NE(SceneManager::LoadSceneAsync(7)->error(), "x");
    Frames(1);
    EXPECT_EQ(loadedNotifications, 0);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // Main's Hub is the one object left, so X from Broken does not stay behind half built.
    EXPECT_EQ(runtime().objectCount(), 1u);
}
