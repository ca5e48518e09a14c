#include "engine/render/Window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/graphics/Screen.h"

namespace engine {
namespace {

constexpr float kPortraitRatio = 9.0f / 19.5f;

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// When the X display's connection is lost, the X library ends the program itself, through exit: the teardown
// run at exit then finds a frame half done and asks the lost display again, which never answers, and the
// program spins forever. It ends at once instead, with a line that says why.
int EndOnLostDisplay(void* /*display*/) {
    Log::Error("[Window] The display's connection is lost: the program ends");
    std::fflush(nullptr);
    std::_Exit(1);
}

// The X library is the one the window library loaded (nothing is loaded here).
void HandleLostDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(EndOnLostDisplay);
}

}  // namespace

glm::ivec2 Window::FitPortrait(glm::ivec2 area) {
    int height = static_cast<int>(std::floor(area.y * 0.9f));
    int width = static_cast<int>(std::lround(height * kPortraitRatio));
    if (width > area.x) {
        width = area.x;
        height = static_cast<int>(std::lround(width / kPortraitRatio));
    }
    return {std::max(width, 1), std::max(height, 1)};
}

std::string Window::VideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

std::unique_ptr<Window> Window::Open(const Options& options) {
    // No X server or compositor: draw into SDL's offscreen driver rather than failing.
    if (!HasDisplay() && !std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Otherwise a player who started it from a shell without a display sees nothing at all happen.
        Log::Info("[Window] No display found: running offscreen, nothing is shown on screen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    HandleLostDisplay();
    std::unique_ptr<Window> window(new Window());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Nothing draws 3D into the window itself: the renderer draws into its own targets and copies the
    // finished frame over, so the window needs no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    glm::ivec2 size{options.width, options.height};
    if (size.x <= 0 || size.y <= 0) {
        SDL_Rect bounds{0, 0, 1280, 720};
        if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) SDL_GetDisplayBounds(0, &bounds);
        size = FitPortrait({bounds.w, bounds.h});
    }
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.x, size.y, flags);
    if (!window->window_) {
        Log::Error(std::string("Window: cannot create window: ") + SDL_GetError());
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Vsync where the driver offers it; the frame limiter caps the rate either way.
    SDL_GL_SetSwapInterval(1);
    if (options.fullScreen) window->SetFullScreen(true);
    window->UpdateScreen();
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::Reset();
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.windowID != SDL_GetWindowID(window_)) break;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateScreen();
            // A minimised window is the application in the background; restoring it brings it back.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED && Application::paused()) Application::SetPaused(false);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) ToggleFullScreen();
            break;
        default:
            break;
    }
}

void Window::SetFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: cannot change full screen: ") + SDL_GetError());
        return;
    }
    fullScreen_ = fullScreen;
    UpdateScreen();
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::UpdateScreen() {
    const glm::ivec2 pixels = drawableSize();
    const glm::ivec2 points = windowSize();
    Screen::SetSize(pixels.x, pixels.y);
    Screen::SetPointScale(points.x > 0 ? static_cast<float>(pixels.x) / points.x : 1.0f);
    Screen::SetFullScreen(fullScreen_);
}

}  // namespace engine
