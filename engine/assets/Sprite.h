#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// An image: width × height pixels of RGBA, 8 bits each, rows from the top.
class Sprite : public Asset {
public:
    Sprite(int width, int height, std::vector<uint8_t> rgba);
    // Decodes a PNG (or JPEG) file; null with `error` set when it cannot.
    static std::unique_ptr<Sprite> FromImageFile(const std::filesystem::path& file, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Changes made here are seen by whoever draws the sprite next.
    std::vector<uint8_t>& pixels() { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
