#pragma once

#include <cstdint>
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
        file_.clear();  // no longer the file's picture
        revision_ = NextRevision();
        return image_;
    }
    // Changes whenever the picture may have changed; no two sprites share one, so a drawer that keys its
    // uploads by the sprite's address tells a new sprite at an old address apart.
    uint64_t revision() const { return revision_; }
    // Whether the pixels are held in memory now.
    bool decoded() const { return decoded_; }
    // Lets the decoded pixels go when they can be decoded again from the file (never for a picture made
    // or changed in code, nor one that failed to decode).
    void ReleasePixels() const;

private:
    Sprite(std::filesystem::path file, int width, int height)
        : file_(std::move(file)), width_(width), height_(height), revision_(NextRevision()) {}
    void Decode() const;
    static uint64_t NextRevision();

    mutable Image image_;
    mutable std::filesystem::path file_;
    int width_ = 0;
    int height_ = 0;
    mutable bool decoded_ = false;
    uint64_t revision_;
};

}  // namespace engine
