/*
 * Times the UI on one generated menu screen: layout with a press, layout alone, and a whole frame
 * drawn through GL. The benchmarks share the engine's singletons, so each one resets the Runtime,
 * builds the screen with BuildScreen, runs its loop on UiSystem and resets again. Building and
 * lookups stay outside the timed loops, which leaves only the per-frame calls in the figures.
 */
#include <benchmark/benchmark.h>

#include <GL/glcorearb.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// Both anchors sit on the same point, so the widget has a fixed size and does not stretch with its
// parent. The returned reference belongs to the new object, and callers reach that object through
// it to add the visible components.
RectTransform& Widget(GameObject& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return rt;
}

// A menu screen of 50 widgets: 15 buttons with captions (30), 8 radial fills, 8 labels, 2 toggles, 2 sliders.
void BuildScreen() {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    for (int i = 0; i < 15; ++i) {
        // Three columns by five rows: the remainder picks the column and the integer division the
        // row. Button 7 is in column 1 and row 2, at (200 + 420, 400 + 520) = (620, 920).
        RectTransform& b = Widget(canvas, "Button" + std::to_string(i), {200 + (i % 3) * 420, 400 + (i / 3) * 260}, {380, 200});
        b.gameObject().AddComponent<engine::UiImage>().color = {0.2f, 0.4f, 0.9f, 1};
        b.gameObject().AddComponent<engine::Button>();
        // The caption is a child of its button, placed at half the button's 380 by 200 size and
        // given that same size.
        RectTransform& caption = Widget(b.gameObject(), "Caption", {190, 100}, {380, 200});
        auto& text = caption.gameObject().AddComponent<engine::Text>();
        text.text = "Play " + std::to_string(i);
        text.fontSize = 60;
        text.alignment = engine::TextAnchor::MiddleCenter;
    }
    for (int i = 0; i < 8; ++i) {
        auto& fill = Widget(canvas, "Fill" + std::to_string(i), {100 + i * 150, 1800}, {120, 120}).gameObject().AddComponent<engine::UiImage>();
        fill.type = engine::UiImage::Type::Filled;
        // Runs from 0.1 to 0.8, so every fill is partial and none is the simpler empty or full
        // case.
        fill.fillAmount = 0.1f + 0.1f * i;
    }
    for (int i = 0; i < 8; ++i) {
        auto& label = Widget(canvas, "Label" + std::to_string(i), {624, 2000 + i * 80}, {1100, 70}).gameObject().AddComponent<engine::TextLabel>();
        // The escaped bytes put characters outside ASCII in every label, beside the digits and
        // Latin letters.
        label.text = "Best time 00:4" + std::to_string(i) + ":12 \xE8\xB5\x9B\xE8\xBD\xA6";
        label.autoSize = true;
        label.alignment = engine::TextAnchor::MiddleLeft;
    }
    for (int i = 0; i < 2; ++i) {
        RectTransform& t = Widget(canvas, "Toggle" + std::to_string(i), {200 + i * 300, 200}, {100, 100});
        t.gameObject().AddComponent<engine::UiImage>();
        t.gameObject().AddComponent<engine::Toggle>();
        RectTransform& s = Widget(canvas, "Slider" + std::to_string(i), {900, 150 + i * 120}, {600, 60});
        s.gameObject().AddComponent<engine::UiImage>();
        s.gameObject().AddComponent<engine::Slider>();
    }
}

// Layout, draw order and routing of one frame, as every run (headless too) pays it.
void BM_UiLayoutAndPress50Widgets(benchmark::State& state) {
    engine::Runtime::Get().Reset();
    BuildScreen();
    engine::UiSystem& ui = engine::UiSystem::Get();
    for (auto _ : state) {
        ui.Layout();
        // Down and Up use the same pointer and point, so each iteration ends the press it began
        // and the next starts with the pointer released.
        ui.HandlePointer({0, engine::PointerEvent::Phase::Down, {300, 500}});
        ui.HandlePointer({0, engine::PointerEvent::Phase::Up, {300, 500}});
        benchmark::DoNotOptimize(ui.drawList().size());
    }
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_UiLayoutAndPress50Widgets);

// The layout pass alone over that screen: left still (its canvas keeps its layout and draw items), or with one
// widget resized every frame (the canvas is walked again each time).
void BM_UiLayout50Widgets(benchmark::State& state) {
    const bool changing = state.range(0) != 0;
    engine::Runtime::Get().Reset();
    BuildScreen();
    engine::UiSystem& ui = engine::UiSystem::Get();
    // Looked up once, before timing starts. BuildScreen adds sliders, so the search has one to
    // find, and the pointer is used only before the reset that ends the benchmark.
    RectTransform* slider = engine::FindObjectOfType<engine::Slider>()->gameObject().GetComponent<RectTransform>();
    for (auto _ : state) {
        // Alternates between two widths instead of growing, so every iteration is a change yet the
        // screen stays the same size: from the built 600 it goes to 601, then 600 again. Both are
        // exact as floats, so the comparison is reliable.
        if (changing) slider->sizeDelta.x = slider->sizeDelta.x == 600 ? 601 : 600;
        ui.Layout();
        benchmark::DoNotOptimize(ui.drawList().size());
    }
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_UiLayout50Widgets)->ArgName("changing")->Arg(0)->Arg(1);

// One frame of that screen drawn through GL (llvmpipe here), overlay included, finished with glFinish.
void BM_UiRenderedFrame50Widgets(benchmark::State& state) {
    engine::Window::Options options;
    options.width = 624;
    options.height = 1344;
    options.hidden = true;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    std::unique_ptr<engine::GlRenderer> renderer = window ? engine::GlRenderer::Create() : nullptr;
    std::unique_ptr<engine::UiRenderer> uiRenderer = renderer ? engine::UiRenderer::Create() : nullptr;
    // Each step above is tried only if the one before it succeeded, so this one test covers a
    // failed window, renderer or UI renderer.
    if (!uiRenderer) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Runtime::Get().Reset();
    // Set before the screen is built and laid out, so that the engine's screen size agrees with
    // the window and the size given to both renderers.
    engine::Screen::SetSize(options.width, options.height);
    BuildScreen();
    engine::UiSystem& ui = engine::UiSystem::Get();
    engine::RenderFrame frame;
    const glm::ivec2 size{options.width, options.height};
    for (auto _ : state) {
        ui.Layout();
        renderer->Render(frame, size);
        uiRenderer->Render(ui, size);
        // GL may queue commands and return early; waiting here charges the drawing to the
        // iteration that issued it.
        glFinish();
    }
    engine::Runtime::Get().Reset();
    // The renderers go before the window, which is destroyed at the end of the scope, so their GL
    // objects are released while the context still exists.
    uiRenderer.reset();
    renderer.reset();
    engine::Screen::Reset();
}
BENCHMARK(BM_UiRenderedFrame50Widgets)->Unit(benchmark::kMillisecond);

}  // namespace
