#include "engine/assets/Sprite.h"

#include <stb_image.h>

namespace engine {

Sprite::Sprite(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
}

std::unique_ptr<Sprite> Sprite::FromImageFile(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = std::string("cannot decode the image: ") + (reason ? reason : "unknown reason");
        return nullptr;
    }
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return std::make_unique<Sprite>(width, height, std::move(pixels));
}

}  // namespace engine
