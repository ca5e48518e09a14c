#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

class Sprite;

// The GL textures of the sprites that materials draw with: repeating, mipmapped, made on first use and
// again when the sprite's picture changes. The sprite's pixels are let go once uploaded. Needs a current GL
// context.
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
        uint64_t revision = 0;
    };
    unsigned white_ = 0;
    std::unordered_map<const Sprite*, Entry> textures_;
};

}  // namespace engine
