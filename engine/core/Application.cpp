/*
 * Drives the program from start to end: Run calls the start-up hooks, hands the runtime one frame
 * after another with the real time passed, and finishes with Runtime::Quit. The static methods
 * share one AppState, which the loop reads again on each turn, so Quit and SetPaused can be called
 * from inside a frame.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Dispatch.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

struct StartupHook {
    int order;
    int sequence;
    std::string name;
    std::function<void()> fn;
};

struct AppState {
    std::vector<StartupHook> hooks;
    bool quit = false;
    bool headless = true;
    bool paused = false;
    std::function<void()> pausedWait;
};

// Built on first use, so a static initialiser in another source file can register a hook whatever
// the order of initialisation.
AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

bool Application::AddStartupHook(int order, std::string name, std::function<void()> hook) {
    auto& hooks = State().hooks;
    hooks.push_back({order, static_cast<int>(hooks.size()), std::move(name), std::move(hook)});
    return true;
}

void Application::RunStartupHooks() {
    // Works on a copy, so a hook that registers another does not disturb the loop; the new one is
    // not run in this call.
    auto hooks = State().hooks;
    std::stable_sort(hooks.begin(), hooks.end(), [](const StartupHook& a, const StartupHook& b) { return a.order < b.order; });
    for (const auto& hook : hooks) Dispatch("start-up hook " + hook.name, hook.fn);
}

void Application::Run(const Config& config) {
    AppState& state = State();
    state.headless = config.headless;
    Runtime& runtime = Runtime::Get();
    RunStartupHooks();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int64_t frames = 0;
    while (!state.quit && (config.maxFrames < 0 || frames < config.maxFrames)) {
        // A paused turn does not count towards maxFrames, and `continue` checks for a quit before
        // anything else runs. Without a wait function, frames go on while paused.
        if (!config.headless && state.paused && state.pausedWait) {
            state.pausedWait();
            continue;
        }
        double realDelta;
        if (config.headless) {
            // Each headless frame lasts exactly one period and nothing sleeps, so the deltas do
            // not depend on the machine's speed.
            realDelta = Time::FramePeriod();
        } else {
            // Cap the frame rate ourselves (60 when none is set): there may be no vsync.
            const auto period = std::chrono::duration<double>(Time::FramePeriod());
            auto now = Clock::now();
            // At 60 frames a second the period is about 16.7 ms, so after 10 ms of work it sleeps
            // for 6.7. The clock is read again because a sleep can overrun, and the delta must
            // hold the real length.
            if (now - last < period) {
                std::this_thread::sleep_for(period - (now - last));
                now = Clock::now();
            }
            realDelta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime.Frame(realDelta);
        ++frames;
    }
    runtime.Quit();
}

void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
bool Application::isHeadless() { return State().headless; }
void Application::SetPaused(bool paused) {
    // Set before the runtime is told, so code run by that call already reads the new value from
    // paused().
    State().paused = paused;
    Runtime::Get().SetPaused(paused);
}
bool Application::paused() { return State().paused; }
void Application::SetPausedWait(std::function<void()> wait) { State().pausedWait = std::move(wait); }

// Start-up hooks and the paused wait stay registered.
void Application::ResetState() {
    State().quit = false;
    State().headless = true;
    State().paused = false;
}

namespace {
const bool reset [[maybe_unused]] = ResetRegistry::Add(&Application::ResetState);
}  // namespace

}  // namespace engine
