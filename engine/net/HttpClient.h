#pragma once

#include <poll.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/net/HttpRequest.h"

namespace engine {

// The engine's HTTP client: one libcurl multi handle, polled once a frame at the frame's start on the
// main thread. Sending never blocks; a poll costs one non-blocking poll(2) over the open sockets and
// hands libcurl only the sockets that are ready. Requests carry their one header and nothing else that
// curl would add by default (no Accept, no Expect). When the run ends, requests still in flight get a
// short grace (real time) to leave, then are broken off; the client then idles until the next request.
class HttpClient : public EngineSystem {
public:
    static HttpClient& Main();
    ~HttpClient() override;

    // Starts a request; it is under way from the next poll.
    std::shared_ptr<HttpRequest> Send(HttpRequest::Options options);

    // Moves every request on without waiting; the runtime calls it at the start of each frame.
    void Poll();
    // Polls, waiting for sockets, until nothing is in flight or `seconds` of real time have passed.
    void Drain(double seconds);
    size_t inFlight() const { return inFlight_.size(); }

    // Real seconds that requests in flight at the end of the run get to finish (2 by default).
    double shutdownGrace = 2.0;
    // Answers longer than this end the request as a connection error.
    static constexpr size_t kMaxResponseBytes = 1 << 20;

    FrameSlot slot() const override { return FrameSlot::Net; }
    void OnFrameBegin() override { Poll(); }
    void OnShutdown() override;

private:
    HttpClient();
    struct Socket {
        int fd;
        short events;
    };
    static int OnSocket(void* easy, int fd, int what, void* client, void* socketData);
    static int OnTimer(void* multi, long timeoutMs, void* client);
    static size_t OnData(char* data, size_t size, size_t count, void* request);

    // One round: waits up to `waitMs` for a socket, gives curl the ready ones and the due timer.
    void Step(int waitMs);
    void CollectFinished();
    void ExpireTimedOut();
    void Finish(HttpRequest& request, HttpResult result, std::string error);

    // The multi handle, made at the first request.
    void* multi();

    void* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> inFlight_;
    std::vector<Socket> sockets_;
    std::vector<pollfd> pollfds_;
    std::optional<std::chrono::steady_clock::time_point> timerDue_;
};

}  // namespace engine
