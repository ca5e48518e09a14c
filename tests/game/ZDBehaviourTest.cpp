/*
 * Checks what ZDBehaviour gives the components built on it: references to the game's main objects,
 * a cleanup hook, screen scales and delayed callbacks. The references are shared between
 * components and are filled when a component is created, so tests build the scenes first and make
 * a Widget afterwards to look through. Unloading a map turns its references null until a later
 * component fills them again. The callback tests schedule a counter, move time on by frames or
 * seconds, and compare the count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "game/Cam.h"
#include "game/Game.h"
#include "game/Player/Player.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "game/ZDBehaviour.h"
#include "velkit/HubFixture.h"

namespace {

// Kept outside Widget because it is read after the widget is destroyed; SetUp sets it back to 0 so
// that tests do not add up.
int gCleanups = 0;

// A plain game component.
class Widget : public ZDBehaviour {
protected:
    void OnDestroyNotQuitting() override { ++gCleanups; }
};
// Only the initializer's side effect, the registration, is wanted; the variable itself is not
// read.
const bool registered [[maybe_unused]] = engine::TypeRegistry::Register<Widget>("Widget", 0);

class SharedReferences : public testsupport::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        gCleanups = 0;
    }

    // The main scene: the game state machine, the progress and the resources components.
    engine::Scene& LoadMainScene() {
        engine::Scene& main = runtime().CreateScene("Main", 0);
        runtime().SetActiveScene(main);
        runtime().BeginCreationBatch();
        engine::GameObject& go = engine::GameObject::Create("Game");
        go.AddComponent<Game>();
        go.AddComponent<DataManager>();
        go.AddComponent<ResourcesManager>();
        runtime().EndCreationBatch();
        return main;
    }

    // A map scene holding the player (inactive when asked) and the camera rig.
    engine::Scene& LoadMapScene(const std::string& name, bool playerActive = true) {
        engine::Scene& map = runtime().CreateScene(name, 2);
        runtime().SetActiveScene(map);
        runtime().BeginCreationBatch();
        engine::GameObject& player = engine::GameObject::Create("Player");
        // Set before Player is added, so with playerActive false the component is created on an
        // object that is already inactive.
        player.SetActive(playerActive);
        player.AddComponent<Player>();
        engine::GameObject::Create("Cam").AddComponent<Cam>();
        runtime().EndCreationBatch();
        return map;
    }

    Widget& MakeWidget() { return engine::GameObject::Create("Widget").AddComponent<Widget>(); }
};

TEST_F(SharedReferences, FirstComponentFindsTheMainSceneObjectsAndTheHub) {
    ZDManager* hub = MakeHub();
    engine::Scene& main = LoadMainScene();
    Widget& w = MakeWidget();
    EXPECT_EQ(w.zdManager(), hub);
    EXPECT_EQ(w.game(), runtime().FindObjectOfType<Game>());
    EXPECT_NE(w.dataManager(), nullptr);
    EXPECT_NE(w.resourcesManager(), nullptr);
    // Player and Cam belong to a map scene, and none is loaded here, so the search leaves both
    // null.
    EXPECT_EQ(w.player(), nullptr);
    EXPECT_EQ(w.cam(), nullptr);
    EXPECT_EQ(w.game()->gameObject().scene(), &main);
}

TEST_F(SharedReferences, AnInactivePlayerIsFound) {
    LoadMainScene();
    LoadMapScene("Map1", false);
    Widget& w = MakeWidget();
    ASSERT_NE(w.player(), nullptr);
    EXPECT_FALSE(w.player()->gameObject().activeSelf());
}

TEST_F(SharedReferences, MapReferencesGoStaleAtUnloadAndRefillFromTheNextMap) {
    LoadMainScene();
    engine::Scene& map1 = LoadMapScene("Map1");
    Widget& w = MakeWidget();
    Game* game = w.game();
    ASSERT_NE(w.player(), nullptr);

    runtime().UnloadScene(map1);
    // LoadMapScene had made the map the active scene, so the main scene has to take over again
    // after the unload.
    runtime().SetActiveScene(*runtime().FindScene("Main"));
    // Nothing searched again yet: the references read null, never a dead object.
    EXPECT_EQ(w.player(), nullptr);
    EXPECT_EQ(w.cam(), nullptr);
    // Game lives in the main scene, which stayed loaded, so the unload of the map must not clear
    // this reference.
    EXPECT_EQ(w.game(), game);

    LoadMapScene("Map2");
    Player* map2Player = nullptr;
    // The expected player is looked up among the scene's own roots, so the shared reference is not
    // compared with itself.
    for (engine::GameObject* root : runtime().FindScene("Map2")->rootObjects())
        if (!map2Player) map2Player = root->GetComponent<Player>();
    ASSERT_NE(map2Player, nullptr);
    EXPECT_EQ(w.player(), map2Player);  // the map's own components refilled them
    EXPECT_EQ(w.game(), game);
}

TEST_F(SharedReferences, LiveReferencesAreKeptEvenWhenAnotherObjectOfTheTypeExists) {
    LoadMainScene();
    LoadMapScene("Map1");
    Widget& w = MakeWidget();
    Player* first = w.player();
    engine::GameObject::Create("Player2").AddComponent<Player>();
    // Creating another component is what could start a new search; the reference to the first
    // player is still alive and must survive it.
    MakeWidget();
    EXPECT_EQ(w.player(), first);
}

TEST_F(SharedReferences, CleanupRunsOnDestructionButNotAtQuit) {
    Widget& w = MakeWidget();
    engine::DestroyImmediate(w);
    // DestroyImmediate runs the hook within the call, so no frame is needed before counting.
    EXPECT_EQ(gCleanups, 1);
    MakeWidget();
    Frames(1);
    runtime().Quit();
    // The second widget was still alive at the quit, so a count of 2 would mean that the hook ran
    // for it.
    EXPECT_EQ(gCleanups, 1);
}

TEST_F(SharedReferences, ScreenScaleIsAgainstTheReferenceResolution) {
    // The screen size is shared by later tests. The checks between here and the restore are EXPECT
    // ones, which go on after a failure, so the last line is still reached.
    const int width = engine::DeviceInfo::screenWidth();
    const int height = engine::DeviceInfo::screenHeight();
    Widget& w = MakeWidget();
    // The reference is 1248 by 2688: the full height gives 1, while 624 / 1248 gives 0.5. Below,
    // 1344 / 2688 gives 0.5 for the height.
    engine::DeviceInfo::SetScreenSize(624, 2688);
    EXPECT_FLOAT_EQ(w.ScreenScaleH(), 1.0f);
    EXPECT_FLOAT_EQ(w.ScreenScaleW(), 0.5f);
    engine::DeviceInfo::SetScreenSize(1248, 1344);
    EXPECT_FLOAT_EQ(w.ScreenScaleH(), 0.5f);
    engine::DeviceInfo::SetScreenSize(width, height);
}

using DelayedCallback = SharedReferences;

TEST_F(DelayedCallback, ZeroDelayRunsOnTheNextFrameNotInTheCall) {
    Widget& w = MakeWidget();
    Frames(1);
    int runs = 0;
    w.InvokeCallback(0, [&] { ++runs; });
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    // More frames show that the callback runs once and does not repeat.
    Frames(5);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallback, ZeroDelayFromAnUpdateWaitsForTheNextFrame) {
    struct Scheduling : Widget {
        int runs = 0;
        bool done = false;
        void Update() override {
            // Without this guard every Update would schedule another callback, and the count would
            // no longer tell when the first one ran.
            if (done) return;
            done = true;
            InvokeCallback(0, [this] { ++runs; });
        }
    };
    Scheduling& s = engine::GameObject::Create("S").AddComponent<Scheduling>();
    Frames(1);
    EXPECT_EQ(s.runs, 0);
    Frames(1);
    EXPECT_EQ(s.runs, 1);
}

TEST_F(DelayedCallback, RunsAfterItsDelayOfGameTime) {
    Widget& w = MakeWidget();
    int runs = 0;
    w.InvokeCallback(1.0f, [&] { ++runs; });
    // The checks stand at 0.9 and 1.1 s, on either side of the 1 s delay, so the exact frame in
    // which it ends does not matter.
    RunFor(0.9);
    EXPECT_EQ(runs, 0);
    RunFor(0.2);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallback, DeactivationLosesItForGood) {
    Widget& w = MakeWidget();
    int runs = 0;
    w.InvokeCallback(0.5f, [&] { ++runs; });
    // The wait is already under way when the object is switched off, with most of the 0.5 s still
    // to go.
    Frames(2);
    w.gameObject().SetActive(false);
    RunFor(1);
    w.gameObject().SetActive(true);
    // Twice the delay passes after the object is active again, so a wait that was merely paused
    // would have ended by now.
    RunFor(1);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayedCallback, GameTimeFreezesWithTheTimeScaleRealTimeDoesNot) {
    Widget& w = MakeWidget();
    int game = 0;
    int real = 0;
    engine::Time::SetTimeScale(0);
    w.InvokeCallback(0.5f, [&] { ++game; });
    // The last argument selects real time, which goes on while the time scale is 0.
    w.InvokeCallback(0.5f, [&] { ++real; }, true);
    RunFor(2);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine::Time::SetTimeScale(1);
    // The frozen 2 s count for nothing, so the game-time wait still has its full 0.5 s to go: not
    // over after 0.4 s, over after 0.6 s.
    RunFor(0.4);
    EXPECT_EQ(game, 0);
    RunFor(0.2);
    EXPECT_EQ(game, 1);
}

}  // namespace
