#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

namespace {

// The frame's HTTP poll with 20 posts in flight to a server that takes the connections and never answers
// (budget: under 20 µs a frame).
void BM_HttpPollTwentyInFlight(benchmark::State& state) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 64);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/v6/analytics/session";

    engine::HttpClient& client = engine::HttpClient::Main();
    std::vector<std::shared_ptr<engine::HttpRequest>> requests;
    for (int i = 0; i < 20; ++i) {
        engine::HttpRequest::Options options;
        options.url = url;
        options.body = std::string(2000, 'x');
        options.headerName = "Content-Type";
        options.headerValue = "application/json";
        requests.push_back(client.Send(std::move(options)));
    }
    // Connected and sent: from here on every poll finds sockets with nothing to read.
    client.Drain(0.2);
    if (client.inFlight() != 20) state.SkipWithError("the requests did not stay in flight");
    for (auto _ : state) client.Poll();
    client.shutdownGrace = 0;
    engine::Runtime::Get().Reset();
    client.shutdownGrace = 2.0;
    ::close(listener);
}
BENCHMARK(BM_HttpPollTwentyInFlight);

}  // namespace
