/*
 * Runs HTTP transfers through curl's socket interface. Send sets up an easy handle and adds it to
 * the shared multi handle; curl then tells OnSocket which sockets to watch and OnTimer when it
 * wants to be called, and Step polls those sockets and reports back what is ready. Completed,
 * expired and aborted requests all end in Finish, which frees curl's objects and drops the
 * client's share of the request. No lock guards this state, so the calls belong on one thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

}  // namespace

HttpClient& HttpClient::Main() {
    static HttpClient client;
    return client;
}

// The library is opened while the game starts, and set up at the first request.
HttpClient::HttpClient() { CurlLibrary().OpenInBackground(); }

HttpClient::~HttpClient() {
    for (auto& request : inFlight_) Finish(*request, HttpResult::ConnectionError, "aborted");
    inFlight_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

void* HttpClient::multi() {
    if (multi_) return multi_;
    // Must come before other curl calls, which is why Send asks for the multi handle before it
    // creates an easy one.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // The callbacks are set before any transfer is added, as adding one already makes curl ask for
    // its timer.
    curl_multi_setopt(Multi(multi_), CURLMOPT_SOCKETFUNCTION, &HttpClient::OnSocket);
    curl_multi_setopt(Multi(multi_), CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(Multi(multi_), CURLMOPT_TIMERFUNCTION, &HttpClient::OnTimer);
    curl_multi_setopt(Multi(multi_), CURLMOPT_TIMERDATA, this);
    return multi_;
}

std::shared_ptr<HttpRequest> HttpClient::Send(HttpRequest::Options options) {
    auto request = std::make_shared<HttpRequest>(std::move(options));
    const HttpRequest::Options& o = request->options_;
    CURLM* const transfers = Multi(multi());
    CURL* easy = curl_easy_init();
    // The caller gets a request that is already done; it never enters `inFlight_`, so no poll
    // touches it.
    if (!easy) {
        request->result_ = HttpResult::ConnectionError;
        request->error_ = "cannot create a transfer";
        return request;
    }
    request->handle_ = easy;
    request->startedAt_ = Time::unscaledTimeAsDouble();
    curl_easy_setopt(easy, CURLOPT_URL, o.url.c_str());
    // CollectFinished finds the request again through this raw pointer. It stays valid because
    // `inFlight_` holds a share until Finish has removed the handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->curlError_);
    // Keeps curl from using signals for its timeouts, which do not go well with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    if (o.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else if (o.method != "GET") {
        // Replaces only the verb in the request line, as for PUT; the body still comes from the
        // fields set below.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, o.method.c_str());
    }
    if (o.method != "GET" || !o.body.empty()) {
        // curl keeps this pointer and makes no copy, so the body must stay unchanged in the
        // request's options until the transfer ends. The explicit size lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, o.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
    }
    // The request's one header; curl's own Accept and Expect are left out.
    curl_slist* headers = nullptr;
    if (!o.headerName.empty()) headers = curl_slist_append(headers, (o.headerName + ": " + o.headerValue).c_str());
    // A name with nothing after the colon tells curl to leave out the header it would add itself.
    headers = curl_slist_append(headers, "Accept:");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // The list must outlive the transfer: it is freed with it (see Finish).
    request->headers_ = headers;
    curl_multi_add_handle(transfers, easy);
    inFlight_.push_back(request);
    return request;
}

size_t HttpClient::OnData(char* data, size_t size, size_t count, void* target) {
    auto* request = static_cast<HttpRequest*>(target);
    const size_t bytes = size * count;
    // The limit is checked before appending, so a chunk is taken whole or not at all. With
    // 1,048,000 bytes stored, 576 more just fit the 1,048,576 allowed, and 577 end the transfer.
    if (request->response_.size() + bytes > kMaxResponseBytes) return 0;  // curl ends it as a write error
    request->response_.append(data, bytes);
    return bytes;
}

int HttpClient::OnSocket(void*, int fd, int what, void* target, void*) {
    auto* client = static_cast<HttpClient*>(target);
    auto& sockets = client->sockets_;
    const auto it = std::find_if(sockets.begin(), sockets.end(), [fd](const Socket& s) { return s.fd == fd; });
    if (what == CURL_POLL_REMOVE) {
        if (it != sockets.end()) sockets.erase(it);
        return 0;
    }
    // curl reports the whole new interest each time, so it replaces the old one. CURL_POLL_INOUT
    // has both bits set and gives both events.
    short events = 0;
    if (what & CURL_POLL_IN) events |= POLLIN;
    if (what & CURL_POLL_OUT) events |= POLLOUT;
    if (it != sockets.end())
        it->events = events;
    else
        sockets.push_back({fd, events});
    return 0;
}

int HttpClient::OnTimer(void*, long timeoutMs, void* target) {
    auto* client = static_cast<HttpClient*>(target);
    // curl has a single timer for the multi handle: each call replaces the last, -1 cancels it and
    // 0 makes it due at once.
    if (timeoutMs < 0)
        client->timerDue_.reset();
    else
        client->timerDue_ = Clock::now() + std::chrono::milliseconds(timeoutMs);
    return 0;
}

void HttpClient::Poll() {
    if (inFlight_.empty()) return;
    Step(0);
    // Comes after the step, so an answer completed in this very poll wins over its timeout.
    ExpireTimedOut();
}

void HttpClient::Drain(double seconds) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!inFlight_.empty()) {
        const auto now = Clock::now();
        if (now >= end) break;
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        // Sleeps no longer than curl's timer allows: with 2000 ms left and the timer due in 150
        // ms, the wait is 150 ms. An overdue timer counts as 0.
        if (timerDue_) wait = std::min<long long>(wait, std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(*timerDue_ - now).count()));
        // Casting to milliseconds cuts fractions off, so a remaining 0.4 ms becomes 0; waiting at
        // least 1 ms keeps the loop from spinning.
        Step(static_cast<int>(std::max<long long>(wait, 1)));
    }
}

void HttpClient::Step(int waitMs) {
    pollfds_.resize(sockets_.size());
    for (size_t i = 0; i < sockets_.size(); ++i) pollfds_[i] = {sockets_[i].fd, sockets_[i].events, 0};
    // A failed poll returns -1, which skips the socket loop but still lets the timer and the
    // finished transfers be served.
    int ready = ::poll(pollfds_.data(), pollfds_.size(), waitMs);
    int running = 0;
    // Sockets first; curl may add or drop sockets meanwhile, which only changes sockets_.
    for (size_t i = 0; ready > 0 && i < pollfds_.size(); ++i) {
        const short revents = pollfds_[i].revents;
        if (!revents) continue;
        // Counts down the sockets still to be found, so the loop stops after the last ready one.
        --ready;
        int mask = 0;
        if (revents & POLLIN) mask |= CURL_CSELECT_IN;
        if (revents & POLLOUT) mask |= CURL_CSELECT_OUT;
        if (revents & (POLLERR | POLLHUP | POLLNVAL)) mask |= CURL_CSELECT_ERR;
        curl_multi_socket_action(Multi(multi_), pollfds_[i].fd, mask, &running);
    }
    if (timerDue_ && Clock::now() >= *timerDue_) {
        // Cleared before the call, because curl may set a new time through OnTimer during it, and
        // clearing afterwards would lose that.
        timerDue_.reset();
        curl_multi_socket_action(Multi(multi_), CURL_SOCKET_TIMEOUT, 0, &running);
    }
    CollectFinished();
}

void HttpClient::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        if (!request) continue;
        // The message is valid only until its handle is removed, so everything needed from it is
        // read before Finish.
        const CURLcode code = message->data.result;
        if (code != CURLE_OK) {
            // The error buffer holds the more detailed text when curl filled it; the general text
            // for the code stands in otherwise.
            std::string error = request->curlError_[0] ? request->curlError_ : curl_easy_strerror(code);
            if (code == CURLE_WRITE_ERROR) error = "answer longer than " + std::to_string(kMaxResponseBytes) + " bytes";
            Finish(*request, HttpResult::ConnectionError, std::move(error));
            continue;
        }
        // Must be a long, as curl writes one through the pointer.
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        request->responseCode_ = status;
        // To curl a 404 is a completed transfer, so error statuses are sorted out here. A 302
        // counts as a success, since redirects are not followed unless curl is told to.
        if (status >= 400)
            Finish(*request, HttpResult::ProtocolError, "HTTP/1.1 " + std::to_string(status));
        else
            Finish(*request, HttpResult::Success, "");
    }
}

void HttpClient::ExpireTimedOut() {
    const double now = Time::unscaledTimeAsDouble();
    // Finish removes the request from inFlight_, so the index stays where it is.
    for (size_t i = 0; i < inFlight_.size();) {
        HttpRequest& request = *inFlight_[i];
        const double timeout = request.options_.timeout;
        // Measured on the same clock as `startedAt_`: a request started at 10 with a timeout of 5
        // ends at the first poll from 15 on.
        if (timeout > 0 && now - request.startedAt_ >= timeout) {
            Finish(request, HttpResult::ConnectionError, "Request timeout");
            continue;
        }
        ++i;
    }
}

void HttpClient::Finish(HttpRequest& request, HttpResult result, std::string error) {
    if (request.handle_) {
        CURL* easy = static_cast<CURL*>(request.handle_);
        // curl wants an easy handle out of the multi handle before it is cleaned up. The header
        // list goes after both, when nothing uses it any more; a null list is accepted.
        curl_multi_remove_handle(Multi(multi_), easy);
        curl_easy_cleanup(easy);
        request.handle_ = nullptr;
    }
    curl_slist_free_all(static_cast<curl_slist*>(request.headers_));
    request.headers_ = nullptr;
    request.result_ = result;
    request.error_ = std::move(error);
    // Dropping the client's share may free the request: do it last.
    const auto it = std::find_if(inFlight_.begin(), inFlight_.end(), [&](const auto& r) { return r.get() == &request; });
    if (it != inFlight_.end()) inFlight_.erase(it);
}

void HttpClient::OnShutdown() {
    // Returns early once nothing is in flight; whatever remains after the grace is broken off
    // next.
    Drain(shutdownGrace);
    while (!inFlight_.empty()) Finish(*inFlight_.front(), HttpResult::ConnectionError, "aborted at shutdown");
    sockets_.clear();
    timerDue_.reset();
}

}  // namespace engine
