#pragma once

#include <string>
#include <utility>

namespace engine {

// How an HTTP exchange ended.
enum class HttpResult {
    InProgress,
    Success,
    // No answer: refused, unreachable, broken off, or timed out.
    ConnectionError,
    // The server answered with an error status (400 or more).
    ProtocolError,
    // The answer came but could not be handled.
    DataProcessingError,
};

// One HTTP exchange sent through the HttpClient: what was asked and, once it is done, how it ended and
// what came back. The client fills it in while it polls; callers only read it.
class HttpRequest {
public:
    struct Options {
        std::string method = "POST";
        std::string url;
        // Sent as it is, byte for byte.
        std::string body;
        // The one header of the request ("Content-Type: application/json", say); none when the name is empty.
        std::string headerName;
        std::string headerValue;
        // Seconds of the engine's real-time clock after which an unfinished request ends as a connection
        // error; 0 or less waits for ever.
        double timeout = 0;
    };

    explicit HttpRequest(Options options) : options_(std::move(options)) {}

    const std::string& method() const { return options_.method; }
    const std::string& url() const { return options_.url; }
    const std::string& body() const { return options_.body; }
    const Options& options() const { return options_; }

    bool isDone() const { return result_ != HttpResult::InProgress; }
    HttpResult result() const { return result_; }
    // Why it failed; empty on success.
    const std::string& error() const { return error_; }
    // The HTTP status of the answer; 0 without one.
    long responseCode() const { return responseCode_; }
    // The answer's body as the bytes that came.
    const std::string& responseBody() const { return response_; }

private:
    friend class HttpClient;

    Options options_;
    HttpResult result_ = HttpResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::string response_;
    double startedAt_ = 0;
    void* handle_ = nullptr;
    void* headers_ = nullptr;
    char curlError_[256] = {};
};

}  // namespace engine
