#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

// Awoken components waiting for their Start, which runs at the start of a frame while the component is
// enabled and its object active. Starts run in initialisation order; a component that is not ready waits,
// out of the queue, until it is enabled on an active object, and starts in the frame after that.
class StartQueue {
public:
    // An awoken component.
    void Add(Component& c);
    // A component that waits for its Start was enabled on an active object.
    void Ready(Component& c);
    // Runs the waiting starts, and those of components awoken by them, in rounds (at most 64 a frame).
    void Run();
    void Clear();

private:
    // A component of a round, with its place in the initialisation order read once.
    struct Entry {
        int priority;
        uint64_t order;
        Ref<Component> component;
        bool operator<(const Entry& other) const {
            return priority != other.priority ? priority < other.priority : order < other.order;
        }
    };
    static Entry EntryOf(Component& c, const Ref<Component>& ref);
    // Puts round_ in initialisation order.
    void OrderRound();

    std::vector<Ref<Component>> pending_;
    std::vector<Entry> round_;
    // OrderRound's working lists (merged entries, where runs start), kept so a frame does not allocate.
    std::vector<Entry> ordered_;
    std::vector<size_t> runs_;
    std::vector<size_t> merged_;
    // Made ready while the starts run: they wait for the next frame.
    std::vector<Ref<Component>> nextFrame_;
    bool running_ = false;
    int pass_ = 0;
    std::size_t index_ = 0;  // in round_, of the start running now
};

}  // namespace engine
