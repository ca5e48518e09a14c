#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextShaper.h"

struct ImGuiContext;

namespace engine {

class Sprite;
class UiSystem;

// Draws the widget trees with Dear ImGui's OpenGL 3 backend over whatever framebuffer is bound (the
// renderer's frame, after the 3-D view). Needs a current GL 3.3 context; headless runs have none and lay
// out and route input without it.
class UiRenderer {
public:
    // Null (and a logged error) when the fonts or the GL objects cannot be made.
    static std::unique_ptr<UiRenderer> Create();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the UI's last layout into the bound framebuffer of `size` pixels.
    void Render(const UiSystem& ui, glm::ivec2 size);
    ImGuiContext* context() const { return context_; }

private:
    UiRenderer();
    // Uploads the glyph picture when glyphs were added to it.
    void UploadGlyphs();
    // The GL texture of a sprite, uploaded on its first use (the sprite then lets its pixels go); one not
    // drawn for a while is let go, and a sprite whose picture was changed is uploaded again.
    void* Texture(const Sprite& sprite);
    void DropUnusedTextures();

    ImGuiContext* context_ = nullptr;
    FontLibrary fonts_;
    TextShaper shaper_;
    TextLayout layout_;
    GlyphAtlas glyphs_;
    unsigned glyphTexture_ = 0;
    bool backend_ = false;
    struct GpuTexture {
        unsigned name = 0;
        uint64_t revision = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const Sprite*, GpuTexture> textures_;
    int64_t frame_ = 0;
};

}  // namespace engine
