#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Window.h"

namespace engine {

// Draws every frame after the frame's logic: gathers the main camera, the first light, the render
// settings, the active renderers and particle emitters, renders, lets the overlays (the UI) draw on top,
// and presents. Windowed it owns the window and the GL renderer; headless the null renderer stands in, and
// the same gathering runs. Started by the application's start-up (or by hand in tests).
class RenderSystem : public EngineSystem {
public:
    // Called after the scene is drawn, before presenting; `drawing` is false with the null renderer (lay out,
    // draw nothing).
    using Overlay = std::function<void(bool drawing)>;

    static RenderSystem& Get();

    // Headless: the null renderer. Otherwise the window and the GL renderer; when either cannot be had, the
    // error is logged and the null renderer stands in. Registers with the runtime. A started system is left
    // as it is.
    void Start(bool headless);
    void Stop();
    bool started() const { return backend_ != nullptr; }
    // Window options for the next start.
    void SetWindowOptions(const Window::Options& options) { windowOptions_ = options; }
    // For the next start: the renderer draws straight into the window's back buffer, without a frame of its
    // own (the frame's size in memory less), so a frame cannot be read back once it is shown (no
    // screenshots). Off by default.
    void SetDrawIntoWindow(bool into) { drawIntoWindow_ = into; }

    Window* window() const { return window_.get(); }
    // Headless nothing is drawn, so the frame is gathered (and handed to the null renderer) only when it is
    // asked for: through these two.
    RenderBackend* backend() {
        Settle();
        return backend_.get();
    }
    const RenderFrame& lastFrame() {
        Settle();
        return frame_;
    }

    // Overlays run in ascending order.
    int AddOverlay(int order, Overlay overlay);
    void RemoveOverlay(int id);

    // The last frame, overlays included, as a PNG. False (and an error) headless or when the file fails.
    bool SaveScreenshot(const std::string& path);

    FrameSlot slot() const override { return FrameSlot::Render; }
    void OnRender() override;
    void OnShutdown() override { Stop(); }

private:
    void Gather();
    void Settle();

    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderBackend> backend_;
    Window::Options windowOptions_;
    bool drawIntoWindow_ = false;
    RenderFrame frame_;
    struct OverlayEntry {
        int id;
        int order;
        Overlay fn;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlay_ = 1;
    int eventListener_ = 0;
    // The null renderer's frame of the last OnRender is yet to be gathered.
    bool unsettled_ = false;
};

}  // namespace engine
