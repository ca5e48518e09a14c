/*
 * Tests the request manager against local servers: how addresses are put together, how posts are
 * sent and logged, and how answers return to their callbacks. A post travels on the HTTP client in
 * real time, but its result is handed on only when a frame runs, one result per frame. Tests
 * therefore post, call Settle until the client is idle, and then run as many frames as there are
 * answers to collect. The timeout follows the engine clock instead, so it is reached by advancing
 * frames.
 */
#include "velkit/RequestManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "services/AdvertisingIdentifier.h"
#include "support/CaptureServer.h"
#include "velkit/HubFixture.h"

namespace {

using testsupport::CaptureServer;

class RequestManagerTest : public testsupport::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // A test build keeps the request log on (a release build clears it at the hub's creation).
        engine::BuildKind::SetTestBuild(true);
        config->activeLogs = ZDLogCategories::VKRequests;
        // The addresses are static and outlive the hub, so they are saved here and put back in
        // TearDown, along with the development switch.
        savedProd_ = RequestManager::URL_PROD;
        savedDev_ = RequestManager::URL_DEV;
    }
    void TearDown() override {
        RequestManager::URL_PROD = savedProd_;
        RequestManager::URL_DEV = savedDev_;
        RequestManager::DEV_MODE = false;
        HubFixture::TearDown();
    }

    RequestManager& requests() { return *ZDManager::instance()->requestManager(); }

    // Posts with a callback that keeps what it is handed, in order.
    void Post(const std::string& url, const std::string& body = "{}") {
        // The callback captures the fixture and appends to answers, so the order of the entries is
        // the order in which results were handed on.
        requests().SendPost(url, body, [this](const std::optional<std::string>& text) { answers.push_back(text); });
    }
    // Waits (real time) until the client has nothing in flight, without running a frame.
    void Settle() { engine::HttpClient::Main().Drain(5); }

    std::vector<std::optional<std::string>> answers;

private:
    std::string savedProd_;
    std::string savedDev_;
};

TEST_F(RequestManagerTest, AddressesFollowTheDevelopmentSwitchAndKeepThePath) {
    RequestManager::URL_PROD = "https://games.example/v";
    RequestManager::URL_DEV = "http://127.0.0.1:5000/v";
    // The base address ends in "v" and the version number is joined straight onto it, giving
    // "/v6/" and then the path.
    EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", false), "https://games.example/v6/analytics/session");
    RequestManager::DEV_MODE = true;
    EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", false), "http://127.0.0.1:5000/v6/analytics/session");
    // Passing true picks the production address even while the development switch is on.
    EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", true), "https://games.example/v6/analytics/session");
    StartHub();
    // The path is appended as it is: the space and the question mark are not escaped.
    EXPECT_EQ(requests().GetUrlEmpty("a b/c?d"), "http://127.0.0.1:5000/v6/a b/c?d");
}

TEST_F(RequestManagerTest, AnAnswerReachesItsCallbackAndThePostIsLoggedWhole) {
    CaptureServer server(200, "{\"seen\":1}");
    StartHub();
    const std::string body = "{\"device_key\":\"" + requests().GetDeviceKey() + "\",\"n\":[1,2,3]}";
    Post(server.url("/v6/analytics/session"), body);
    // The log line is written when the post is sent, so it can be checked before any answer has
    // come.
    EXPECT_TRUE(log.Has("[Velkit - Request][POST] " + server.url("/v6/analytics/session") + " = " + body));
    Settle();
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::optional<std::string>("{\"seen\":1}"));
    EXPECT_EQ(requests().pendingCount(), 0u);
}

TEST_F(RequestManagerTest, WithTheRequestLogOffAPostLogsNothing) {
    // A status of 500 would normally log an error line as well, so this covers both the post line
    // and the error line. The callback must run all the same.
    CaptureServer server(500);
    config->activeLogs = ZDLogCategories::None;
    StartHub();
    Post(server.url("/v6/x"));
    Settle();
    Frames(1);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(log.Has("[Velkit - Request]"));
}

TEST_F(RequestManagerTest, TwoRequestsFinishedTogetherAreHandedOnInTwoFrames) {
    CaptureServer server(200, "\"ok\"");
    StartHub();
    Post(server.url("/first"));
    Post(server.url("/second"));
    // Both requests are finished before the first frame, so the split over two frames comes from
    // the manager and not from network timing.
    Settle();
    Frames(1);
    EXPECT_EQ(answers.size(), 1u);
    Frames(1);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(RequestManagerTest, AnErrorStatusAndARefusedConnectionGiveNoneAndTheirErrorLine) {
    CaptureServer failing(500);
    const std::string refused = testsupport::RefusingUrl("/v6/analytics/session");
    StartHub();
    Post(failing.url("/v6/analytics/session"));
    Post(refused);
    Settle();
    // Two failures need two frames, since failed results are handed on one at a time as well.
    Frames(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(answers[1], std::nullopt);
    EXPECT_TRUE(log.Has("[Velkit - Request][HttpRequest][ERROR] " + failing.url("/v6/analytics/session") + " HTTP/1.1 500"));
    // The check stops at the space after the address, because the wording of a refused connection
    // is not fixed here.
    EXPECT_TRUE(log.Has("[Velkit - Request][HttpRequest][ERROR] " + refused + " "));
}

TEST_F(RequestManagerTest, ARequestWithoutAnAnswerFailsAfterThirtySecondsOfTheEngineClock) {
    testsupport::SilentPort silent;
    StartHub();
    Post(silent.url("/v6/analytics/session"));
    // The two runs bracket the limit: nothing has failed at 29.5 seconds, and by 30.5 the request
    // has been given up.
    RunFor(29.5);
    EXPECT_TRUE(answers.empty());
    RunFor(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_TRUE(log.Has("[HttpRequest][ERROR] " + silent.url("/v6/analytics/session") + " Request timeout"));
}

TEST_F(RequestManagerTest, TheAdvertisingIdentifierIsStoredUnlessTheAnswerIsEmpty) {
    services::AdvertisingIdentifier::SetAnswer({"", true, ""});
    // A value stored beforehand shows that an empty answer leaves the old identifier alone instead
    // of erasing it.
    store().SetString(ZDDataManager::ADVERTISING_ID + "1", "kept");
    StartHub();
    Frames(2);
    EXPECT_EQ(requests().GetAdvertisingId(), "kept");

    // The reset keeps the store, so the second hub starts with "kept" and replaces it only once
    // the new answer arrives.
    runtime().Reset();
    services::AdvertisingIdentifier::SetAnswer({"38400000-8cf0-11bd-b23e-10b96e40000d", true, ""});
    StartHub();
    EXPECT_EQ(requests().GetAdvertisingId(), "kept") << "the answer comes on a later frame";
    Frames(2);
    EXPECT_EQ(requests().GetAdvertisingId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
}

TEST_F(RequestManagerTest, OutsideTestBuildsTheRequestLogShowsOnlyTheStartOfTheIdentifiers) {
    const std::string advertising = "38400000-8cf0-11bd-b23e-10b96e40000d";
    store().SetString(ZDDataManager::ADVERTISING_ID + "1", advertising);
    const auto logged = [&](bool testBuild) {
        runtime().Reset();
        log.Clear();
        engine::BuildKind::SetTestBuild(testBuild);
        StartHub();
        // Has to come after StartHub, since a value set earlier would be gone by now in the round
        // that is not a test build.
        config->activeLogs = ZDLogCategories::VKRequests;  // the hub clears it outside test builds
        const std::string key = requests().GetDeviceKey();
        requests().SendPost(RequestManager::GetUrlEmptyStatic("analytics/session", true),
                            "{\"device_key\":\"" + key + "\",\"device_advertising_id\":\"" + advertising + "\"}", nullptr);
        // The post is the last thing logged, so the last entry is its line.
        return std::make_pair(key, log.Entries().back().text);
    };
    const auto [key, released] = logged(false);
    // Identifiers are cut to their first four characters, so a key no longer than that would still
    // appear in full and the search below would prove nothing.
    ASSERT_GT(key.size(), 4u);
    EXPECT_EQ(released.find(key), std::string::npos) << released;
    EXPECT_EQ(released.find(advertising), std::string::npos) << released;
    // Each identifier is shown as four characters and three dots, so the advertising one becomes
    // "3840...".
    EXPECT_NE(released.find("\"device_key\":\"" + key.substr(0, 4) + "...\""), std::string::npos) << released;
    EXPECT_NE(released.find("\"device_advertising_id\":\"3840...\""), std::string::npos) << released;
    const auto [sameKey, tested] = logged(true);
    EXPECT_NE(tested.find(sameKey), std::string::npos);
    EXPECT_NE(tested.find(advertising), std::string::npos);
}

TEST_F(RequestManagerTest, OnlyConnectionAndProtocolErrorsHandOnNone) {
    using engine::HttpResult;
    EXPECT_EQ(RequestManager::ResponseText(HttpResult::ConnectionError, "x"), std::nullopt);
    EXPECT_EQ(RequestManager::ResponseText(HttpResult::ProtocolError, "x"), std::nullopt);
    // A leading UTF-8 byte order mark is removed from the text.
    EXPECT_EQ(RequestManager::ResponseText(HttpResult::Success, "\xEF\xBB\xBF{}"), std::optional<std::string>("{}"));
    // A data processing error still hands on its text. The byte FF is not valid UTF-8 and becomes
    // the replacement character U+FFFD, encoded as EF BF BD.
    EXPECT_EQ(RequestManager::ResponseText(HttpResult::DataProcessingError, "a\xFF"), std::optional<std::string>("a\xEF\xBF\xBD"));
}

}  // namespace
