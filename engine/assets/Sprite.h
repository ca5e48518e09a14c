#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/graphics/Image.h"

namespace engine {

// A picture from the resource tree (PNG or JPEG), drawn by images and materials. One from a file is decoded
// when its pixels are first needed (a headless run draws nothing and decodes nothing); its size is known
// from the file's header.
class Sprite : public Asset {
public:
    explicit Sprite(Image image) : image_(std::move(image)), width_(image_.width()), height_(image_.height()), decoded_(true) {}
    // Null with `error` set when the file is not a picture.
    static std::shared_ptr<Sprite> FromFile(const std::filesystem::path& file, std::string& error);

    int width() const { return decoded_ ? image_.width() : width_; }
    int height() const { return decoded_ ? image_.height() : height_; }
    const Image& image() const {
        Decode();
        return image_;
    }
    // Changes made here are seen by whoever draws the sprite next.
    Image& image() {
        Decode();
        return image_;
    }

private:
    Sprite(std::filesystem::path file, int width, int height) : file_(std::move(file)), width_(width), height_(height) {}
    void Decode() const;

    mutable Image image_;
    std::filesystem::path file_;
    int width_ = 0;
    int height_ = 0;
    mutable bool decoded_ = false;
};

}  // namespace engine
