/*
 * Copies images and swaps one colour for another, comparing pixels as 0..1 values and writing them
 * as bytes.
 */
#include "game/Extensions/ZdTexture2DExtensions.h"

#include <glm/geometric.hpp>

engine::Image ZdTexture2DExtensions::Duplicate(const engine::Image& that) { return that; }

engine::Image ZdTexture2DExtensions::DuplicateReadable(const engine::Image& that) { return Duplicate(that); }

void ZdTexture2DExtensions::ReplaceColor(engine::Image& that, engine::Vec4 color, engine::Vec4 colorReplace) {
    // Clamping comes before the conversion so that no channel leaves the byte range; 0.25 becomes
    // 63.75 and rounds to 64.
    const glm::u8vec4 replacement(glm::round(glm::clamp(colorReplace, 0.0f, 1.0f) * 255.0f));
    for (int y = 0; y < that.height(); ++y) {
        for (int x = 0; x < that.width(); ++x) {
            const engine::Vec4 pixel = engine::Vec4(that.At(x, y)) / 255.0f;
            const engine::Vec4 delta = pixel - color;
            // One byte step in one channel is 1/255, about 1.5e-5 when squared, so the limit
            // absorbs float rounding but not a neighbouring shade. Alpha counts as well.
            if (glm::dot(delta, delta) < 1e-10f) that.Set(x, y, replacement);
        }
    }
}
