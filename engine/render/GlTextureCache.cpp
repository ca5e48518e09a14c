/*
 * Maps each sprite to a GL texture and uploads its picture when the sprite is new or its revision
 * has changed. Get does all the work; the textures belong to the cache and go with it.
 */
#include "engine/render/GlTextureCache.h"

#include <GL/glcorearb.h>

#include "engine/assets/Sprite.h"

namespace engine {
namespace {

void Upload(unsigned name, int width, int height, const uint8_t* pixels, bool mipmaps) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (const auto& entry : textures_) glDeleteTextures(1, &entry.second.name);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::Get(const Sprite* sprite) {
    if (sprite) {
        const auto it = textures_.find(sprite);
        // Tested before the empty-picture case, so a sprite whose pixels were released after
        // upload still finds its texture.
        if (it != textures_.end() && it->second.revision == sprite->revision()) return it->second.name;
    }
    if (!sprite || sprite->image().empty()) {
        if (!white_) {
            // Multiplying by white leaves a material's colour unchanged.
            static const uint8_t kWhite[4] = {255, 255, 255, 255};
            glGenTextures(1, &white_);
            Upload(white_, 1, 1, kWhite, false);
        }
        return white_;
    }
    const Image& image = sprite->image();
    // A new entry starts with name 0 and gets a texture; a changed sprite keeps its name and only
    // the contents are replaced.
    Entry& e = textures_[sprite];
    if (!e.name) glGenTextures(1, &e.name);
    Upload(e.name, image.width(), image.height(), image.data(), true);
    e.revision = sprite->revision();
    sprite->ReleasePixels();
    return e.name;
}

}  // namespace engine
