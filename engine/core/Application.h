#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The program's frame loop around the runtime: start-up hooks, frames until a quit, then the quit hooks.
class Application {
public:
    struct Config {
        bool headless = true;
        // Quit cleanly after this many frames; negative runs until a quit is asked for.
        int64_t maxFrames = -1;
    };

    // Runs once, before the first scene loads, in ascending order (then registration order).
    static bool AddStartupHook(int order, std::string name, std::function<void()> hook);
    static void RunStartupHooks();

    // Runs the loop; returns when a quit was asked for or the frame limit was reached.
    static void Run(const Config& config);
    // Asks the loop to end after the current frame.
    static void Quit();
    static bool quitRequested();
    static bool isHeadless();
    // The application goes to the background (true) or comes back (false): the pause hooks run.
    static void SetPaused(bool paused);
    static bool paused();
    // Windowed runs call `wait` in place of a frame while paused (it waits for the event that ends the
    // pause), so a minimised game runs no frames and the next frame's real time spans the pause.
    static void SetPausedWait(std::function<void()> wait);
    // Clears the quit request and headless flag (tests run several loops in one process).
    static void ResetState();
};

// Start-up hook orders used by the engine itself.
inline constexpr int kStartupBeforeScene = 0;
inline constexpr int kStartupLoadFirstScene = 1000;

}  // namespace engine
