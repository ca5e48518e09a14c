#pragma once

#include <functional>

namespace engine {

// The global state of every layer that a fresh world starts without (the shared generator, the screen, the
// loaded assets, recorders, one-shot actions). Each piece registers how to reset itself from a static
// initialiser; the runtime's Reset runs them all after dropping the world, so a test needs that one call.
class ResetRegistry {
public:
    static bool Add(std::function<void()> reset);
    static void RunAll();
};

}  // namespace engine
