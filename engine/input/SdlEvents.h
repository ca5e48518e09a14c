#pragma once

#include <functional>

union SDL_Event;

namespace engine {

// The one SDL event pump: every pending event goes to the engine's input, then to each listener (the
// window, the UI backend) in the order they were added.
class SdlEvents {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Number of events handled.
    static int Poll();
    // Waits up to `timeoutMs` for an event, then polls.
    static int WaitAndPoll(int timeoutMs);
};

}  // namespace engine
