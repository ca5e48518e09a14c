#include "engine/ui/UiRenderer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/core/Log.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::unique_ptr<UiRenderer> UiRenderer::Create() {
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    if (!r->fonts_.Load()) return nullptr;
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    r->context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(r->context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the UI is saved between runs
    io.LogFilename = nullptr;
    r->fonts_.Build(*io.Fonts);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("UI: cannot set up the OpenGL drawing of widgets");
        ImGui::DestroyContext(r->context_);
        r->context_ = nullptr;
        ImGui::SetCurrentContext(previous);
        return nullptr;
    }
    r->backend_ = true;
    if (previous) ImGui::SetCurrentContext(previous);
    return r;
}

UiRenderer::~UiRenderer() {
    if (!context_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    if (backend_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

void UiRenderer::RequireGlyphs(const UiSystem& ui) {
    for (const auto& item : ui.drawList())
        if (const auto* text = dynamic_cast<const TextGraphic*>(item.graphic.Get())) fonts_.Require(text->text);
}

void UiRenderer::Render(const UiSystem& ui, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();

    RequireGlyphs(ui);
    if (fonts_.needsBuild()) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        fonts_.Build(*io.Fonts);
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }

    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    {
        UiPainter painter(*ImGui::GetBackgroundDrawList(), *fonts_.font(), {static_cast<float>(size.x), static_cast<float>(size.y)},
                          nullptr);
        ui.Paint(painter);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

}  // namespace engine
