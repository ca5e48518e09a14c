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
    const engine::Image& image = sprite->image();
    fuzz::Require(image.width() > 0 && image.height() > 0, "a loaded picture has pixels");
    // Every pixel can be read.
    image.At(image.width() - 1, image.height() - 1);
}
