#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

class Sprite;

// The GL textures of the sprites that materials draw with: repeating, mipmapped, made on first use and
// again when the sprite's picture changes. Needs a current GL context.
class GlTextureCache {
public:
    GlTextureCache() = default;
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    // The texture name of the sprite; a white texel for none or an empty picture.
    unsigned Get(const Sprite* sprite);

private:
    struct Entry {
        unsigned name = 0;
        const uint8_t* pixels = nullptr;
        int width = 0, height = 0;
    };
    unsigned white_ = 0;
    std::unordered_map<const Sprite*, Entry> textures_;
};

}  // namespace engine
