/*
 * Collects reset functions in a list built on first use, so static initialisers can register in
 * whatever order they run, and calls them in order of registration.
 */
#include "engine/core/ResetRegistry.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

bool ResetRegistry::Add(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetRegistry::RunAll() {
    for (const auto& reset : Resets()) reset();
}

}  // namespace engine
