#pragma once

#include <functional>
#include <string>

namespace services {

// The platform's advertising identifier. A desktop has none, so by default the answer is empty with an
// error text; tests and tools set the answer they need. The answer comes on the main thread on a later
// frame, never inside the request.
class AdvertisingIdentifier {
public:
    struct Answer {
        std::string identifier;
        bool trackingEnabled = false;
        std::string error = "no advertising identifier on this platform";
    };
    using Callback = std::function<void(const std::string& identifier, bool trackingEnabled, const std::string& error)>;

    static void RequestAsync(Callback callback);

    static void SetAnswer(Answer answer);
    static const Answer& answer();
    // Back to the desktop's answer.
    static void Reset();
};

}  // namespace services
