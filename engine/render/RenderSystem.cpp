/*
 * Runs the frame's drawing around two states: backend_, which is null until Start and again after
 * Stop, and unsettled_. With a drawing backend OnRender gathers and renders at once; with the null
 * one it only sets unsettled_, and Settle does that work when backend() or lastFrame() is called.
 * frame_ is refilled in place and holds bare pointers to meshes, materials and particle systems,
 * so these must live as long as it is read.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/Screen.h"
#include "engine/input/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// A fresh world draws under the default settings.
const bool reset [[maybe_unused]] = ResetRegistry::Add(&RenderSettings::Reset);

// The headless choice is read when the hook runs, not during static initialisation.
const bool registered [[maybe_unused]] = Application::AddStartupHook(kStartupBeforeScene - 30, "render", [] {
    RenderSystem& system = RenderSystem::Get();
    if (!system.started()) system.Start(Application::isHeadless());
});

}  // namespace

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

void RenderSystem::Start(bool headless) {
    if (started()) return;
    if (!headless) {
        window_ = Window::Open(windowOptions_);
        if (window_) backend_ = GlRenderer::Create(drawIntoWindow_);
        if (!backend_) {
            Log::Error("Render: no window or OpenGL renderer; drawing nothing");
            // The window goes as well, so no listener is added below and OnRender neither presents
            // nor swaps.
            window_.reset();
        }
    }
    if (window_) {
        Window* w = window_.get();
        eventListener_ = SdlEvents::AddListener([w](const SDL_Event& event) { w->HandleEvent(event); });
    }
    if (!backend_) backend_ = std::make_unique<NullRenderer>();
}

void RenderSystem::Stop() {
    // The listener holds a bare pointer to the window, so it must go before the window does.
    if (eventListener_) SdlEvents::RemoveListener(eventListener_);
    eventListener_ = 0;
    frame_.Clear();
    unsettled_ = false;
    backend_.reset();  // GL objects go while the context still exists
    window_.reset();
}

int RenderSystem::AddOverlay(int order, Overlay overlay) {
    overlays_.push_back({nextOverlay_, order, std::move(overlay)});
    // Stable, so equal orders keep the order of adding: overlays added with orders 10, 0, 10 run
    // second, first, third.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!backend_) {
        Log::Error("Screenshot: the renderer is not running");
        return false;
    }
    return backend_->SaveScreenshot(path);
}

void RenderSystem::Gather() {
    frame_.Clear();
    // Without a main camera these defaults are what is drawn from, not the last frame's view.
    frame_.view = RenderFrame::View{};
    if (const Camera* camera = Camera::main()) camera->FillView(frame_.view);
    frame_.light = RenderFrame::Light{};
    if (const Light* light = Light::main())
        light->FillLight(frame_.light);
    else
        frame_.light.enabled = false;
    // Set after the light is filled and whether or not there is one, so the settings decide the
    // ambient light even in a scene without lights.
    frame_.light.ambient = RenderSettings::ambientLight();
    frame_.fog.enabled = RenderSettings::fog();
    frame_.fog.color = RenderSettings::fogColor();
    frame_.fog.start = RenderSettings::fogStartDistance();
    frame_.fog.end = RenderSettings::fogEndDistance();
    for (Renderer* renderer : Renderer::Active()) renderer->Collect(frame_);
    for (const ParticleEmitter* emitter : ParticleEmitter::Active())
        if (emitter->system().particleCount() > 0) frame_.particles.push_back(&emitter->system());
}

void RenderSystem::Settle() {
    if (!unsettled_ || !backend_) return;
    // Cleared first, so a lastFrame() call made while gathering returns instead of gathering
    // again.
    unsettled_ = false;
    Gather();
    backend_->Render(frame_, Screen::size());
}

void RenderSystem::OnRender() {
    if (!backend_) return;
    const bool drawing = !backend_->isNull();
    if (drawing) {
        Gather();
        backend_->Render(frame_, window_ ? window_->drawableSize() : Screen::size());
    } else {
        // Many headless frames without a reader cost no gathering; a later read gathers once, from
        // the scene as it stands then.
        unsettled_ = true;
    }
    // By index: an overlay may add or remove overlays.
    for (size_t i = 0; i < overlays_.size(); ++i) {
        // A copy, because a change to the list may move or destroy the stored function while it is
        // still running.
        const Overlay fn = overlays_[i].fn;
        Dispatch("render overlay", [&] { fn(drawing); });
    }
    if (window_) {
        backend_->Present(window_->drawableSize());
        window_->Swap();
    }
}

}  // namespace engine
