#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/Image.h"

namespace engine {

// A picture from the resource tree (PNG or JPEG), drawn by images and materials.
class Sprite : public Asset {
public:
    explicit Sprite(Image image) : image_(std::move(image)) {}
    // Null with `error` set when the file is not a picture.
    static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& file, std::string& error);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    // Changes made here are seen by whoever draws the sprite next.
    Image& image() { return image_; }

private:
    Image image_;
};

}  // namespace engine
