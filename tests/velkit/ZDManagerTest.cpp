/*
 * Checks the hub's life cycle and the games it reports. The first part covers creation: the hub
 * wakes before its managers, a second hub removes itself, and the kind of build decides which logs
 * stay on. The second part counts launches at the first frame and follows a game from
 * OnGameStarted to OnGameFinished, with the data given at its end turned into JSON text. MakeHub
 * only creates the hub, so tests of launches run frames afterwards or use StartHub.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonFields.h"
#include "velkit/HubFixture.h"

namespace {

using testsupport::HubFixture;

// Fields() pairs each JSON name with its member; the text comes out in this order, laps before
// kart.
struct RaceData {
    int laps = 0;
    std::string kart;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("laps", &RaceData::laps), engine::Field("kart", &RaceData::kart));
    }
};

// Data whose conversion to JSON fails.
struct Unwritable {};
// The conversion is looked up in the namespace of its argument's type, so it has to stay beside
// Unwritable.
[[noreturn]] void to_json(engine::Json&, const Unwritable&) { throw std::runtime_error("not writable"); }

// Notes the moment each manager initialises, to check they do so after the hub.
std::vector<std::string>* gOrder = nullptr;

class OrderProbe : public engine::Component {
public:
    void Awake() override {
        // With gOrder null the probe does nothing, so it only takes notes while a test has lent it
        // a list.
        if (gOrder) gOrder->push_back(ZDManager::instance() ? "probe after hub" : "probe before hub");
    }
};
// Registered at program start with -15, the priority the managers have, so the probe wakes when
// they do. The hub's -20 comes earlier.
const bool registered [[maybe_unused]] = engine::TypeRegistry::Register<OrderProbe>("OrderProbe", -15);

using Hub = HubFixture;

TEST_F(Hub, InitialisesOnceAndRegistersEveryManager) {
    ZDManager* hub = MakeHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(ZDManager::instance(), hub);
    EXPECT_EQ(BaseManager::zdManager(), hub);
    EXPECT_NE(hub->dataManager(), nullptr);
    EXPECT_NE(hub->abTestingManager(), nullptr);
    EXPECT_NE(hub->analyticsManager(), nullptr);
    EXPECT_NE(hub->mmpManager(), nullptr);
    EXPECT_EQ(log.Count("[Velkit] ZDManager : Initialize !", engine::LogLevel::Info), 1);
    // Kept across scene changes.
    EXPECT_EQ(hub->gameObject().scene(), &runtime().persistentScene());
}

TEST_F(Hub, InitialisesBeforeTheManagersWhateverTheirOrderOnTheObject) {
    std::vector<std::string> order;
    gOrder = &order;
    // The batch holds back waking until every component is on the object, and then goes by
    // priority. Woken as it was added, the probe would come first and find no hub.
    runtime().BeginCreationBatch();
    engine::GameObject& go = engine::GameObject::Create("ZDManager");
    go.AddComponent<OrderProbe>();
    go.AddComponent<ZDDataManager>();
    // The configuration is set after the component is added but before the batch ends, so it is in
    // place when the hub wakes.
    go.AddComponent<ZDManager>().zdConfig = config;
    runtime().EndCreationBatch();
    gOrder = nullptr;
    EXPECT_EQ(order, std::vector<std::string>{"probe after hub"});
    EXPECT_NE(ZDManager::instance()->dataManager(), nullptr);
    EXPECT_EQ(engine::TypeRegistry::Of<ZDManager>().priority, -20);
    for (const char* name : {"ZDDataManager", "ABTestingManager", "AnalyticsManager", "RequestManager", "MmpManager",
                             "SocialManager", "AnalyticsSdkManager", "PushNotificationManager"})
        EXPECT_EQ(engine::TypeRegistry::Find(name)->priority, -15) << name;
    // Lower numbers wake first: the hub at -20, its managers at -15 and the attribution SDK at
    // -10.
    EXPECT_EQ(engine::TypeRegistry::Find("AttributionSdkManager")->priority, -10);
}

// Were the second hub's managers to register before it went, the first hub would be left pointing
// at destroyed components. Hence the comparison of the manager pointers before and after.
TEST_F(Hub, ASecondHubDestroysItselfBeforeItsManagersRegister) {
    ZDManager* first = MakeHub();
    ZDDataManager* firstData = first->dataManager();
    MmpManager* firstMmp = first->mmpManager();
    const size_t objects = runtime().objectCount();

    EXPECT_EQ(MakeHub(), nullptr);
    EXPECT_EQ(ZDManager::instance(), first);
    EXPECT_EQ(first->dataManager(), firstData);
    EXPECT_EQ(first->mmpManager(), firstMmp);
    EXPECT_EQ(runtime().objectCount(), objects);
    EXPECT_EQ(log.Count("Initialize !"), 1);
    Frames(1);
    EXPECT_EQ(first->GetPlayerLaunchCount(), 1);
}

TEST_F(Hub, AHubPlacedInASceneLeavesTheFirstOneAlone) {
    ZDManager* first = MakeHub();
    engine::Scene& scene = runtime().CreateScene("Main", 0);
    runtime().SetActiveScene(scene);
    EXPECT_EQ(MakeHub(), nullptr);
    // The scene has no root object left, so the rejected hub is gone from it, and unloading the
    // scene cannot touch the first hub in the persistent scene.
    EXPECT_EQ(scene.rootCount(), 0);
    runtime().UnloadScene(scene);
    EXPECT_EQ(ZDManager::instance(), first);
}

TEST_F(Hub, ReleaseBuildsSwitchOffOptionalLogsTestBuildsKeepThem) {
    for (const bool testBuild : {true, false}) {
        // Removes the hub of the previous round; otherwise the new one would find it and destroy
        // itself.
        runtime().Reset();
        engine::BuildKind::SetTestBuild(testBuild);
        EXPECT_EQ(ZDManager::IsTestBuild(), testBuild);
        auto asset = std::make_shared<ZDConfig>();
        asset->activeLogs = ZDLogCategories::VKResourceLoad | ZDLogCategories::AdMediation;
        asset->ABDebugLog = true;
        MakeHub(asset);
        // The hub edits the asset it is given. The two categories, 5 together, survive in a test
        // build and drop to 0 in a release build.
        EXPECT_EQ(static_cast<int>(asset->activeLogs), testBuild ? 5 : 0);
        EXPECT_EQ(asset->ABDebugLog, testBuild);
    }
}

TEST_F(Hub, ReleaseBuildWithoutConfigurationLogsTheFault) {
    engine::BuildKind::SetTestBuild(false);
    config = nullptr;
    runtime().BeginCreationBatch();
    // Built by hand instead of through MakeHub, so that zdConfig is never assigned.
    engine::GameObject::Create("ZDManager").AddComponent<ZDManager>();
    runtime().EndCreationBatch();
    EXPECT_EQ(log.Count("zdConfig is not set", engine::LogLevel::Error), 1);
}

TEST_F(Hub, CountsLaunchesAtItsStartStep) {
    ZDManager* hub = MakeHub();
    EXPECT_EQ(hub->GetPlayerLaunchCount(), 0);
    // No launch has been counted yet, so this is not the first one either. The answer is true at a
    // count of 1 and false again at 2.
    EXPECT_FALSE(hub->IsFirstTimeAppLaunched());
    Frames(3);
    EXPECT_EQ(hub->GetPlayerLaunchCount(), 1);
    EXPECT_TRUE(hub->IsFirstTimeAppLaunched());
    EXPECT_EQ(store().GetInt("ZD_PLAYER_LAUNCH_COUNT1"), 1);

    runtime().Reset();  // the next run, same store
    ZDManager& second = StartHub();
    EXPECT_EQ(second.GetPlayerLaunchCount(), 2);
    EXPECT_FALSE(second.IsFirstTimeAppLaunched());
}

// StartHub counts one launch on top of the stored number, so 19 before makes this the twentieth
// and 18 or 20 miss it. Unlike the advert and level milestones, no mark is kept: two
// initialisations send the event twice, and none sends nothing.
TEST_F(Hub, TwentiethLaunchSendsItsEventEachTimeAttributionStarts) {
    struct Case {
        int launchesBefore;
        int initCount;
        int expected;
    };
    for (const Case c : {Case{18, 1, 0}, Case{19, 1, 1}, Case{19, 2, 2}, Case{19, 0, 0}, Case{20, 1, 0}}) {
        runtime().Reset();
        // Has to be stored before StartHub, which counts the launch under test.
        store().SetInt("ZD_PLAYER_LAUNCH_COUNT1", c.launchesBefore);
        ZDManager& hub = StartHub();
        for (int i = 0; i < c.initCount; ++i) hub.mmpManager()->Init();
        const auto& events = mmp(hub)->events;
        EXPECT_EQ(std::count(events.begin(), events.end(), "20_game_launch"), c.expected)
            << "launch " << c.launchesBefore + 1 << ", " << c.initCount << " initialisations";
    }
}

TEST_F(Hub, GameStartsOnceUntilItFinishes) {
    ZDManager& hub = StartHub();
    hub.OnGameStarted(3);
    // A start during a running game is ignored whole: level, game count and recorded games all
    // stay those of level 3.
    hub.OnGameStarted(4);
    EXPECT_TRUE(hub.HasGameStarted());
    EXPECT_EQ(hub.currentLevel(), 3);
    EXPECT_EQ(hub.dataManager()->GetPlayerGameCount(), 1);
    ASSERT_EQ(hub.analyticsManager()->games().size(), 1u);
    EXPECT_EQ(hub.analyticsManager()->games()[0].level, 3);
}

TEST_F(Hub, GameFinishesOnceAndOnlyAfterAStart) {
    ZDManager& hub = StartHub();
    hub.OnGameFinished(true);
    EXPECT_EQ(services::AnalyticsEvents::Count("zd_level_finished"), 0);
    EXPECT_TRUE(hub.analyticsManager()->games().empty());

    hub.OnGameStarted(5);
    // Lets some time pass, as the playtime checked below must be above zero.
    Frames(3);
    hub.OnGameFinished(true);
    // The game is already over, so this changes nothing; otherwise the status would no longer be
    // "WIN" and a second finish would be recorded.
    hub.OnGameFinished(false);
    EXPECT_FALSE(hub.HasGameStarted());
    const auto& games = hub.analyticsManager()->games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].status, "WIN");
    EXPECT_EQ(games[0].data, "{}");
    EXPECT_GT(games[0].playtime, 0);
    EXPECT_EQ(services::AnalyticsEvents::Count("zd_level_finished"), 1);
    EXPECT_EQ(services::AnalyticsEvents::Count("zd_5_level_reached"), 1);
    EXPECT_TRUE(hub.dataManager()->IsMmpEventSent("5_level_reached"));
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(Hub, FinishDataIsSentAsJsonText) {
    ZDManager& hub = StartHub();
    hub.OnGameStarted(1);
    hub.OnGameFinished(false, RaceData{3, "Fox"});
    hub.OnGameStarted(2);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // This overload is deprecated, hence the silenced warning. It wraps the number as a "score"
    // field, and 12.5 is exact in binary, so the text has no rounding tail.
    hub.OnGameFinished(true, 12.5f);
#pragma GCC diagnostic pop
    const auto& games = hub.analyticsManager()->games();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].data, R"({"laps":3,"kart":"Fox"})");
    EXPECT_EQ(games[0].status, "LOSE");
    EXPECT_EQ(games[1].data, R"({"score":12.5})");
}

TEST_F(Hub, DataThatCannotBeWrittenFinishesWithEmptyData) {
    ZDManager& hub = StartHub();
    hub.OnGameStarted(6);
    // The failed conversion costs only the data: the game still ends as a win, with the same "{}"
    // that a finish without data records.
    hub.OnGameFinished(true, Unwritable{});
    EXPECT_EQ(log.Count("Could not generate Json from the data given at the end of level 6", engine::LogLevel::Error), 1);
    EXPECT_FALSE(hub.HasGameStarted());
    ASSERT_EQ(hub.analyticsManager()->games().size(), 1u);
    EXPECT_EQ(hub.analyticsManager()->games()[0].data, "{}");
    EXPECT_EQ(hub.analyticsManager()->games()[0].status, "WIN");
}

}  // namespace
