/*
 * Drains SDL's queue through one process-wide listener list. Removal during a poll just empties
 * the entry, so indices hold until the queue is drained and the empty entries are erased.
 */
#include "engine/input/SdlEvents.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

struct Listeners {
    std::vector<std::pair<int, SdlEvents::Listener>> entries;  // emptied where removed during a poll
    int nextId = 1;
    bool polling = false;
};

// Built on first use, so listeners can be added even during static initialization.
Listeners& State() {
    static Listeners listeners;
    return listeners;
}

}  // namespace

int SdlEvents::AddListener(Listener listener) {
    State().entries.emplace_back(State().nextId, std::move(listener));
    return State().nextId++;
}

void SdlEvents::RemoveListener(int id) {
    for (auto& entry : State().entries)
        if (entry.first == id) entry.second = nullptr;
    if (!State().polling) std::erase_if(State().entries, [](const auto& entry) { return !entry.second; });
}

int SdlEvents::Poll() {
    Listeners& state = State();
    int count = 0;
    SDL_Event event;
    state.polling = true;
    while (SDL_PollEvent(&event)) {
        ++count;
        Input::Main().HandleEvent(event);
        // By index: a listener may add listeners (they hear the next event) or remove them.
        const size_t size = state.entries.size();
        for (size_t i = 0; i < size; ++i) {
            if (!state.entries[i].second) continue;
            // The copy keeps the callable alive if it removes itself or if an added listener makes
            // the vector reallocate.
            const SdlEvents::Listener listener = state.entries[i].second;
            listener(event);
        }
    }
    state.polling = false;
    std::erase_if(state.entries, [](const auto& entry) { return !entry.second; });
    return count;
}

int SdlEvents::WaitAndPoll(int timeoutMs) {
    // A null event pointer leaves the arriving event queued for Poll to take. After a timeout Poll
    // still runs and returns 0 if nothing is pending.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
    return Poll();
}

}  // namespace engine
