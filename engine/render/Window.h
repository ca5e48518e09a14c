#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace engine {

// The game's SDL window with an OpenGL 3.3 core context. Portrait 9:19.5 by default, sized to fit the
// display; resizable; F11 toggles full screen. Keeps Screen's size current. Without a display SDL's
// offscreen driver is used, so a real GL frame can still be drawn and read back.
class Window {
public:
    struct Options {
        std::string title = "kartrace";
        int width = 0;  // 0: fit a 9:19.5 portrait window to the display
        int height = 0;
        bool resizable = true;
        bool fullScreen = false;
        bool hidden = false;
    };

    // Null (and a logged error) when no window or no GL 3.3 core context can be had.
    static std::unique_ptr<Window> Open(const Options& options);
    static std::unique_ptr<Window> Open() { return Open(Options{}); }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Resize, full-screen key and the like; other events are ignored.
    void HandleEvent(const SDL_Event& event);
    void SetFullScreen(bool fullScreen);
    bool fullScreen() const { return fullScreen_; }
    void ToggleFullScreen() { SetFullScreen(!fullScreen_); }
    void MakeCurrent();
    void Swap();
    void SetTitle(const std::string& title);

    // Drawable size in pixels (what the renderer fills), and the window size in window coordinates.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    // The video driver in use ("x11", "offscreen", ...).
    static std::string VideoDriver();

    // 9:19.5 portrait size that fits a display area of the given size (90% of its height at most).
    static glm::ivec2 FitPortrait(glm::ivec2 area);

private:
    Window() = default;
    void UpdateScreen();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullScreen_ = false;
};

}  // namespace engine
