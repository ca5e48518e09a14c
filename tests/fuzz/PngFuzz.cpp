// Pictures (PNG and JPEG sprites) as the resource tree reads them.
#include "engine/assets/Sprite.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

KARTRACE_FUZZ_TARGET(png) {
    const auto file = fuzz::WriteScratch("picture.png", bytes);
    std::string error;
    const auto sprite = engine::Sprite::FromFile(file, error);
    fuzz::Require(sprite ? error.empty() : !error.empty(), "a picture loads, or says why not");
    if (!sprite) return;
    const int width = sprite->width(), height = sprite->height();
    fuzz::Require(width > 0 && height > 0 && width <= engine::Image::kMaxSide && height <= engine::Image::kMaxSide,
                  "a picture's header gives a size within the limit");
    // Decoded when first drawn: pixels that cannot be decoded leave the picture empty (and are logged).
    const engine::Image& image = sprite->image();
    if (image.empty()) return;
    fuzz::Require(image.width() == width && image.height() == height, "the pixels have the header's size");
    // Every pixel can be read.
    image.At(image.width() - 1, image.height() - 1);
}
