#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// An RGBA8 picture, rows from the top. Screenshots and readbacks come as images.
class Image {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 color);
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    // Turns rows upside down (GL reads rows from the bottom).
    void FlipRows();

    std::vector<uint8_t> EncodePng() const;
    // False (and a logged error) when the file cannot be written.
    bool WritePng(const std::string& path) const;
    // Pictures have at most this many pixels a side (a 4096 x 4096 picture takes 64 MiB).
    static constexpr int kMaxSide = 4096;

    // A PNG or JPEG file of at most 16 MiB and kMaxSide pixels a side; on anything else an empty image
    // and a logged error naming the file and the fault.
    static Image Load(const std::string& path);
    // The picture's size from its header, without decoding it; false and `error` set when the file is not a
    // PNG or JPEG picture of at most kMaxSide pixels a side.
    static bool ReadSize(const std::string& path, int& width, int& height, std::string& error);
    // The same from the file's bytes: an empty image and `error` set when they are not such a picture.
    static Image Decode(std::string_view bytes, std::string& error);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
