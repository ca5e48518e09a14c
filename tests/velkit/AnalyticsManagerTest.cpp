/*
 * Runs the analytics manager inside a started hub and checks the JSON sessions it posts.
 * SessionFixture points the games API at a local server, so a test builds the hub with Start,
 * plays frames and records games or events, then ends the session with Pause and reads the bodies
 * back with Posted. The fixture is a template over its base, which gives the plain hub tests and
 * the advert tests the same helpers. Pause state and the API address are shared by the process, so
 * TearDown puts both back.
 */
#include "velkit/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"
#include "support/CaptureServer.h"
#include "support/SessionShape.h"
#include "velkit/AdsFixture.h"
#include "velkit/HubFixture.h"

namespace {

using engine::Json;
using testsupport::kAppShape;
using testsupport::kAttributionShape;
using testsupport::kSessionShape;
using testsupport::Shape;

// The games API is a local capture server; every session posted to it is read back parsed.
template <class Base>
class SessionFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        savedProd_ = RequestManager::URL_PROD;
        RequestManager::URL_PROD = server.url("/v");
    }
    // A test may end paused, so the pause is lifted while the base's world still stands. The
    // address goes back last and stays local during the base's teardown.
    void TearDown() override {
        engine::Application::SetPaused(false);
        Base::TearDown();
        RequestManager::URL_PROD = savedProd_;
    }

    // The hub started in one frame of `period` seconds (binary fractions keep play times exact).
    ZDManager& Start(double period = 0.25) {
        // The base is a template parameter, so its members are found only through `this->` here.
        this->MakeHub();
        this->Frames(1, period);
        return *ZDManager::instance();
    }
    // Pauses and waits for the session's post, so the server takes the sessions in their order.
    void Pause() {
        engine::Application::SetPaused(true);
        engine::HttpClient::Main().Drain(5);
    }
    void Resume() { engine::Application::SetPaused(false); }
    // The sessions the server took, parsed, once every post has left.
    std::vector<Json> Posted() {
        // Pause has drained already, but a session ended by Quit has not been waited for.
        engine::HttpClient::Main().Drain(5);
        std::vector<Json> bodies;
        for (const auto& request : server.requests()) {
            // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function
            // returning a vector cannot do.
            EXPECT_EQ(request.path, "/v6/analytics/session");
            Json body;
            EXPECT_TRUE(engine::ParseJson(request.body, body)) << request.body;
            bodies.push_back(body);
        }
        return bodies;
    }
    AnalyticsManager& analytics() { return *ZDManager::instance()->analyticsManager(); }

    testsupport::CaptureServer server;

private:
    std::string savedProd_;
};

using AnalyticsSession = SessionFixture<testsupport::HubFixture>;

TEST_F(AnalyticsSession, APauseEndsAndPostsTheSessionMemberByMember) {
    config->gameZdId = "kartrace";
    ZDManager& hub = Start();
    Frames(3);
    Pause();
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    const Json& app = posted[0];
    EXPECT_EQ(Shape(app), kAppShape);
    EXPECT_EQ(app["device_key"], hub.requestManager()->GetDeviceKey());
    EXPECT_EQ(app["device_platform"], 2);
    EXPECT_EQ(app["device_advertising_id"], "");
    EXPECT_EQ(app["game_key"], "kartrace");
    EXPECT_EQ(app["sdk_version"], "2.10.1");
    const Json& session = app["session"];
    EXPECT_EQ(Shape(session), kSessionShape);
    EXPECT_EQ(Shape(session["tenjin"]), kAttributionShape);
    const std::string key = session["key"];
    // A UUID in text form has 32 hex digits and 4 hyphens. Index 14 opens the third group (8 + 1 +
    // 4 + 1) and holds the version, 4 for a random one. The size is asserted first because key[14]
    // relies on it.
    ASSERT_EQ(key.size(), 36u);
    EXPECT_EQ(key[14], '4') << key;
    EXPECT_EQ(session["is_first"], true);
    EXPECT_EQ(session["nb_start"], 0);
    EXPECT_EQ(session["app_tracking_status"], "");
    EXPECT_EQ(session["push_notif_status"], "");
    EXPECT_EQ(session["mmp"], "TENJIN");
    EXPECT_EQ(session["mediation"], "APPLOVIN");
    EXPECT_EQ(session["subplatform"], "Google");
    // Collections with no records are still sent, as {} or [], and not as null or left out.
    EXPECT_EQ(session["events"], Json::object());
    for (const char* list : {"games", "inApps", "ads_interstitial", "ads_rewarded", "ads_banner", "ads_inapp"})
        EXPECT_EQ(session[list], Json::array()) << list;
    EXPECT_EQ(analytics().session(), nullptr) << "closed after the post";
}

TEST_F(AnalyticsSession, GamesGoOutWithTheirOutcomeAndAGameCutByAPauseAsStarted) {
    ZDManager& hub = Start();
    hub.OnGameStarted(3);
    Frames(4, 0.25);
    hub.OnGameFinished(true);
    hub.OnGameStarted(4);
    Frames(2, 0.25);
    hub.OnGameFinished(false, Json{{"score", 12.5}});
    hub.OnGameStarted(5);
    Frames(1, 0.25);
    Pause();
    Resume();
    hub.OnGameFinished(true);  // the record was forgotten with its session
    Pause();

    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    const Json& first = posted[0]["session"];
    // Play times are in milliseconds: 4 frames of 0.25 s give 1000. A game's data travels as a
    // string of JSON text and not as a nested object, and is "{}" when the game finished without
    // data or was cut off.
    EXPECT_EQ(first["games"], Json::parse(R"([{"level":3,"data":"{}","status":"WIN","playtime":1000},
        {"level":4,"data":"{\"score\":12.5}","status":"LOSE","playtime":500},
        {"level":5,"data":"{}","status":"START","playtime":250}])"));
    // Three games were started, yet the count is 1: the two with an outcome are counted as nb_win
    // and nb_lose instead.
    EXPECT_EQ(first["nb_start"], 1);
    EXPECT_EQ(first["nb_win"], 1);
    EXPECT_EQ(first["nb_lose"], 1);
    // The sum of the three games, 1000 + 500 + 250.
    EXPECT_EQ(first["playtime"], 1750);
    const Json& second = posted[1]["session"];
    EXPECT_NE(second["key"], first["key"]);
    EXPECT_EQ(second["games"], Json::array());
    EXPECT_EQ(second["nb_win"], 0);
}

// Neither game gets an outcome, so both keep the status START and both count in nb_start. The
// first one's time is fixed by the second start: 2 frames of 0.25 s are 500 ms.
TEST_F(AnalyticsSession, ASecondStartGivesTheFirstGameItsPlayTimeSoFar) {
    Start();
    analytics().OnGameStarted(1);
    Frames(2, 0.25);
    analytics().OnGameStarted(2);
    ASSERT_EQ(analytics().games().size(), 2u);
    EXPECT_EQ(analytics().games()[0].status, "START");
    EXPECT_EQ(analytics().games()[0].playtime, 500);
    EXPECT_EQ(analytics().session()->nb_start, 2);
}

TEST_F(AnalyticsSession, CustomEventsCountWithinTheirRangeOnly) {
    Start();
    const std::string error =
        "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have it between 0 and "
        "63 included";
    // The values just outside each end of the range. The message does not contain the key, so both
    // calls log the same text and the count is 2.
    for (int key : {64, -1}) analytics().AddCustomEvent(key, 1);
    EXPECT_EQ(log.Count(error, engine::LogLevel::Error), 2);
    analytics().AddCustomEvent(63, 2);
    analytics().AddCustomEvent(0, 1);
    analytics().AddCustomEvent(63, 2);
    analytics().InterstitialShow();
    Pause();
    // Amounts for one key add up (2 + 2 for 63), both ends of the range are accepted, and the
    // refused keys leave no entry. Built-in events such as interstitial_show share the same
    // object.
    EXPECT_EQ(Posted().at(0)["session"]["events"], Json::parse(R"({"custom_event_63":4,"custom_event_0":1,"interstitial_show":1})"));
}

TEST_F(AnalyticsSession, FrameStatisticsRoundHalvesToEvenAndLoadingTimeLastsTheRun) {
    Start();
    // The first ten frames (the start frame among them) are loading time; then 59 frames over exactly 2 s
    // (29.5 per second).
    for (int i = 0; i < 9; ++i) runtime().Frame(0.125);
    // 58 frames of 0.03125 s take 1.8125 s and the 0.1875 s frame below completes exactly 2 s.
    // Other periods would move the rate off the half that this test rounds.
    for (int i = 0; i < 58; ++i) runtime().Frame(0.03125);
    runtime().Frame(0.1875);
    EXPECT_EQ(analytics().GetFps(), 30);
    Pause();
    Resume();
    // The next session reports the run's values so far.
    runtime().Frame(0.125);
    runtime().Frame(0.125);
    Pause();
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    const Json& first = posted[0]["session"];
    // The start frame's 0.25 s and nine frames of 0.125 s.
    EXPECT_EQ(first["time_load"], 1) << "1.375 s";
    EXPECT_EQ(first["fps"], 30);
    EXPECT_EQ(first["fps_no_ads"], 30);
    EXPECT_EQ(first["fps_ads"], 0);
    // Only the 2 s after loading count here; the 1.375 s of loading are left out.
    EXPECT_EQ(first["time_no_ads"], 2);
    EXPECT_EQ(posted[1]["session"]["time_load"], 1);
}

// The start frame and four more make 5 x 0.5 = 2.5 s, which rounds to 2; rounding halves up would
// give 3. No frame is left to measure after loading, and the rates are then expected to be 0.
TEST_F(AnalyticsSession, FewerThanTenFramesAreAllLoadingTime) {
    Start(0.5);
    for (int i = 0; i < 4; ++i) runtime().Frame(0.5);
    Pause();
    const Json session = Posted().at(0)["session"];
    EXPECT_EQ(session["time_load"], 2) << "2.5 s rounds to even";
    EXPECT_EQ(session["fps"], 0);
    EXPECT_EQ(session["fps_no_ads"], 0);
    EXPECT_EQ(session["fps_ads"], 0);
}

TEST_F(AnalyticsSession, ARecordBetweenPauseAndResumeOpensTheSessionTheResumeKeeps) {
    Start();
    Pause();
    // This opens a session while still paused. Had Resume replaced it with a new one, the next
    // post would hold a count of 1 and not 2.
    analytics().AddEvent("late", 1);
    Resume();
    analytics().AddEvent("late", 1);
    Pause();
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1]["session"]["events"], Json::parse(R"({"late":2})"));
}

// No pause comes first, so the quit itself must end the session; the unfinished game goes out as
// START.
TEST_F(AnalyticsSession, QuitPostsTheOpenSession) {
    ZDManager& hub = Start();
    hub.OnGameStarted(1);
    runtime().Quit();
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["session"]["games"][0]["status"], "START");
}

TEST_F(AnalyticsSession, TheAttributionNameFollowsItsSwitch) {
    for (bool on : {true, false}) {
        // Each round builds its own hub, so the world is reset before Start and the second hub
        // does not meet the first.
        runtime().Reset();
        config->MmpAttribution = on;
        Start();
        EXPECT_EQ(analytics().session()->mmp, on ? "TENJIN" : "");
    }
}

using AnalyticsAdverts = SessionFixture<testsupport::AdsFixture>;

TEST_F(AnalyticsAdverts, RevenueRecordsAndAdvertFramesReachThePostedSession) {
    config->InterstitialInterval = 0;
    network().settings().headlessCloseAfter = 0.5f;
    AdsManager& ads = StartAds();
    // The first ten frames of a run count as loading time, so these pass before the advert;
    // otherwise its frames might not enter the rates.
    for (int i = 0; i < 10; ++i) Frames(1);
    ads.ShowInterstitial({}, -1, false);
    // Asked for while the first advert is up, this call must add neither a record nor a second
    // interstitial_show.
    ads.ShowInterstitial({}, -1, false);
    // Longer than the 0.5 s after which the advert closes, so the session holds frames both with
    // and without it.
    RunFor(1);
    Pause();
    const Json session = Posted().at(0)["session"];
    ASSERT_EQ(session["ads_interstitial"].size(), 1u);
    const Json& record = session["ads_interstitial"][0];
    // Shape gives member names with their JSON types in order, so a missing, extra or moved member
    // fails. The currency is present but null.
    EXPECT_EQ(Shape(record), (std::vector<std::pair<std::string, std::string>>{
                                 {"revenue", "number"}, {"country_code", "string"}, {"currency", "null"},
                                 {"network_name", "string"}, {"ad_unit_id", "string"}, {"network_placement", "string"},
                                 {"placement", "string"}, {"creative_id", "string"}}));
    EXPECT_GT(record["revenue"].get<double>(), 0);
    EXPECT_EQ(record["country_code"], "FR");
    EXPECT_EQ(record["ad_unit_id"], "inter-unit");
    EXPECT_EQ(session["events"]["interstitial_show"], 1);
    EXPECT_GT(session["fps_ads"], 0) << "frames with the advert on screen";
    EXPECT_GT(session["fps_no_ads"], 0);
}

}  // namespace
