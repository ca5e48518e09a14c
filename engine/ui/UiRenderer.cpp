#include "engine/ui/UiRenderer.h"

#include <GL/glcorearb.h>

#include <cstdint>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiRenderer::UiRenderer() : shaper_(fonts_), layout_(shaper_), glyphs_(fonts_) {}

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
    // Widgets draw their texts from their own glyph picture; the toolkit's small default font is all it needs.
    io.Fonts->AddFontDefault();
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
    for (const auto& entry : textures_) glDeleteTextures(1, &entry.second.name);
    if (glyphTexture_) glDeleteTextures(1, &glyphTexture_);
    if (backend_) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

void UiRenderer::UploadGlyphs() {
    if (glyphs_.dirty()) glyphs_.Upload(glyphTexture_);
}

void* UiRenderer::Texture(const Sprite& sprite) {
    if (const auto it = textures_.find(&sprite); it != textures_.end() && it->second.revision == sprite.revision()) {
        it->second.lastUsed = frame_;
        return reinterpret_cast<void*>(static_cast<uintptr_t>(it->second.name));
    }
    const Image& image = sprite.image();
    if (image.empty()) return nullptr;
    GpuTexture& t = textures_[&sprite];
    t.lastUsed = frame_;
    if (!t.name) glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    t.revision = sprite.revision();
    // The texture holds the picture now; the sprite decodes it again if it is ever needed.
    sprite.ReleasePixels();
    return reinterpret_cast<void*>(static_cast<uintptr_t>(t.name));
}

void UiRenderer::DropUnusedTextures() {
    // Two seconds unseen: a sprite made by code may be gone, and its address may come back as another.
    constexpr int64_t kKeepFrames = 120;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::Render(const UiSystem& ui, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();

    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    // The toolkit's font picture is in its texture after the first frame's set-up: its copy can go.
    if (io.Fonts->TexPixelsRGBA32 || io.Fonts->TexPixelsAlpha8) io.Fonts->ClearTexData();
    ImGui::NewFrame();
    {
        // The glyph texture's name is known before any glyph is in it; its pixels are uploaded after painting.
        if (!glyphTexture_) glGenTextures(1, &glyphTexture_);
        UiPainter painter(*ImGui::GetBackgroundDrawList(), layout_, glyphs_,
                          reinterpret_cast<void*>(static_cast<uintptr_t>(glyphTexture_)),
                          {static_cast<float>(size.x), static_cast<float>(size.y)},
                          [this](const Sprite& sprite) { return Texture(sprite); });
        ui.Paint(painter);
    }
    UploadGlyphs();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ++frame_;
    if (frame_ % 60 == 0) DropUnusedTextures();
    layout_.EndFrame();
    glyphs_.EndFrame();
    if (previous && previous != context_) ImGui::SetCurrentContext(previous);
}

}  // namespace engine
