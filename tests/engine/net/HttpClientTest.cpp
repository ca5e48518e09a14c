/*
 * Posts requests through the shared HTTP client to small test servers and checks how each one
 * ends. Post fills in the options and returns a request that the test keeps; the request moves on
 * only while the client is drained or the engine runs frames, and its result is read after that.
 * The servers answer, fail or stay silent, which covers success, error status, refusal, timeout,
 * size limit and shutdown.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <string>

#include "support/CaptureServer.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResult;

class HttpClientTest : public testsupport::RuntimeFixture {
protected:
    std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& body, double timeout = 0) {
        HttpRequest::Options options;
        options.url = url;
        options.body = body;
        options.headerName = "Content-Type";
        options.headerValue = "application/json";
        options.timeout = timeout;
        return HttpClient::Main().Send(std::move(options));
    }
};

TEST_F(HttpClientTest, PostsTheRawBodyWithItsOneHeaderAndKeepsTheAnswer) {
    testsupport::CaptureServer server(200, "{\"ok\":true}");
    // The accented letter is two UTF-8 bytes; the server must receive exactly these bytes, neither
    // escaped nor converted.
    const std::string body = "{\"name\":\"caf\xC3\xA9\"}";
    auto request = Post(server.url("/v6/analytics/session"), body);
    EXPECT_FALSE(request->isDone());
    HttpClient::Main().Drain(5);

    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->responseBody(), "{\"ok\":true}");
    const auto taken = server.requests();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].method, "POST");
    EXPECT_EQ(taken[0].path, "/v6/analytics/session");
    EXPECT_EQ(taken[0].body, body);
    const auto& headers = taken[0].headers;
    ASSERT_EQ(headers.count("Content-Type"), 1u);
    EXPECT_EQ(headers.find("Content-Type")->second, "application/json");
    // Headers that HTTP libraries commonly add unasked must be absent.
    EXPECT_EQ(headers.count("Accept"), 0u);
    EXPECT_EQ(headers.count("Expect"), 0u);
    EXPECT_EQ(headers.count("User-Agent"), 0u);
}

TEST_F(HttpClientTest, ErrorStatusAndRefusedConnectionFailWithoutAStall) {
    testsupport::CaptureServer failing(500);
    auto protocol = Post(failing.url("/v6/x"), "{}");
    auto refused = Post(testsupport::RefusingUrl("/v6/x"), "{}");
    const auto start = std::chrono::steady_clock::now();
    // Both requests are in flight together. Ending well below the 5 allowed shows that the drain
    // returns once nothing is left, not when its time is up.
    HttpClient::Main().Drain(5);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    EXPECT_EQ(protocol->result(), HttpResult::ProtocolError);
    EXPECT_EQ(protocol->responseCode(), 500);
    EXPECT_EQ(protocol->error(), "HTTP/1.1 500");
    // An error status is still an answer and keeps its code; without a connection there is only an
    // error text, whose wording is left open.
    EXPECT_EQ(refused->result(), HttpResult::ConnectionError);
    EXPECT_FALSE(refused->error().empty());
    EXPECT_EQ(HttpClient::Main().inFlight(), 0u);
}

TEST_F(HttpClientTest, ARequestWithoutAnAnswerEndsAtItsTimeoutOnTheEngineClock) {
    testsupport::SilentPort silent;
    auto request = Post(silent.url("/v6/x"), "{}", 30);
    // Stops just short of the limit of 30; the next 0.2 takes the clock to 30.1 and past it.
    RunFor(29.9);
    EXPECT_FALSE(request->isDone());
    RunFor(0.2);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request timeout");
    EXPECT_EQ(HttpClient::Main().inFlight(), 0u);
}

TEST_F(HttpClientTest, AnOversizedAnswerIsAConnectionError) {
    // One byte over the limit: the request fails although the status is 200.
    testsupport::CaptureServer server(200, std::string(HttpClient::kMaxResponseBytes + 1, 'x'));
    auto request = Post(server.url("/big"), "{}");
    HttpClient::Main().Drain(5);
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
}

TEST_F(HttpClientTest, FramesMoveRequestsOnAndShutdownEndsWhatIsLeft) {
    testsupport::CaptureServer server;
    testsupport::SilentPort silent;
    auto answered = Post(server.url("/a"), "{}");
    auto stuck = Post(silent.url("/b"), "{}");
    for (int i = 0; i < 2000 && !answered->isDone(); ++i) {
        Frames(1);
        // The sockets need real time, not just frames: 2000 rounds give the answer at least 0.4
        // seconds to arrive.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(answered->result(), HttpResult::Success);
    EXPECT_FALSE(stuck->isDone());
    // Keeps the reset from waiting long for a request that will get no answer. The usual value is
    // put back afterwards for the tests that follow.
    HttpClient::Main().shutdownGrace = 0.05;
    runtime().Reset();
    HttpClient::Main().shutdownGrace = 2.0;
    EXPECT_EQ(stuck->result(), HttpResult::ConnectionError);
}

}  // namespace
