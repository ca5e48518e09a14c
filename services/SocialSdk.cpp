/*
 * Keeps the recorded calls, the hide callback and both flags in one shared state, and completes
 * Init through the engine's scheduler, so the initialised flag is set by the scheduled callback
 * and not by Init itself.
 */
#include "services/SocialSdk.h"

#include <utility>

#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"

namespace services {
namespace {

struct State {
    bool initialized = false;
    bool failNext = false;
    SocialSdk::HideCallback onHide;
    std::vector<std::string> calls;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void SocialSdk::Init(InitCallback onInitComplete, HideCallback onHideGame) {
    State& state = Current();
    state.calls.push_back("init");
    state.onHide = std::move(onHideGame);
    // Reading and clearing in one step makes a requested failure count for a single Init.
    const bool fail = std::exchange(state.failNext, false);
    engine::Runtime::Get().scheduler().Invoke(nullptr, 0, engine::TimeKind::Real,
                                              [fail, done = std::move(onInitComplete)] {
                                                  // The flag is set before done runs, so the callback
                                                  // can already ask IsInitialized; done also runs
                                                  // after a failure.
                                                  if (!fail) Current().initialized = true;
                                                  if (done) done();
                                              });
}

bool SocialSdk::IsInitialized() { return Current().initialized; }

void SocialSdk::ActivateApp() { Current().calls.push_back("activate_app"); }

void SocialSdk::FailNextInit() { Current().failNext = true; }

void SocialSdk::HideGame(bool isGameShown) {
    if (Current().onHide) Current().onHide(isGameShown);
}

const std::vector<std::string>& SocialSdk::Recorded() { return Current().calls; }

// Also drops the hide callback and the recorded calls.
void SocialSdk::Reset() { Current() = State{}; }

namespace {
const bool reset [[maybe_unused]] = engine::ResetRegistry::Add(&SocialSdk::Reset);
}  // namespace

}  // namespace services
