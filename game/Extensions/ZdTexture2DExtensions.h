#pragma once

#include "engine/core/Maths.h"
#include "engine/graphics/Image.h"

// Texture helpers. The engine's textures are images in memory, so every texture can be read directly.
class ZdTexture2DExtensions {
public:
    // A new texture of the same size holding a copy of the pixels.
    static engine::Image Duplicate(const engine::Image& that);
    // A readable copy: the same as Duplicate, since there is no texture whose pixels cannot be read.
    static engine::Image DuplicateReadable(const engine::Image& that);
    // Every pixel within a squared distance of 1e-10 of `color` (RGBA as a 4-vector of 0..1 values)
    // becomes `colorReplace`.
    static void ReplaceColor(engine::Image& that, engine::Vec4 color, engine::Vec4 colorReplace);
};
