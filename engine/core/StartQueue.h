#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

// Awoken components waiting for their Start, which runs at the start of a frame while the component is
// enabled and its object active. Starts run in initialisation order; a component that is not ready waits
// for a later frame.
class StartQueue {
public:
    void Add(Component& c);
    // Runs the waiting starts, and those of components awoken by them, in rounds (at most 64 a frame).
    void Run();
    void Clear();

private:
    std::vector<Ref<Component>> pending_;
    std::vector<Ref<Component>> round_;
    std::vector<Ref<Component>> deferred_;
};

}  // namespace engine
