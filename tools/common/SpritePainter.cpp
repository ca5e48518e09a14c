/*
 * Counts how many of a pixel's 16 sample points the caller's test accepts and writes white with
 * that share as the alpha.
 */
#include "SpritePainter.h"

#include <cstdint>

namespace tools {

engine::Image SpritePainter::Paint(int width, int height, const Inside& inside) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f);
            // Adding 8 rounds to nearest: 8 hits give 2048 / 16 = 128.
            image.Set(x, y, {255, 255, 255, static_cast<uint8_t>((hits * 255 + 8) / 16)});
        }
    return image;
}

}  // namespace tools
