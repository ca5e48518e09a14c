/*
 * Holds RGBA8 pixels in one tightly packed array and moves them to and from files through stb.
 * Reading checks the signature, then the size in the header, and only then decodes, so a picture
 * that is too large is refused before its pixels take memory. Failures come back as an empty image
 * or false, with the reason in an error string or the log.
 */
#include "engine/graphics/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/data/InputFile.h"

namespace engine {
namespace {

// Only PNG and JPEG reach the decoder: the other formats it knows are not ours, and one of them (a PNM
// header asking for 16-bit samples) reads past the end of its input.
bool IsPngOrJpeg(std::string_view head) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view kJpeg("\xff\xd8\xff", 3);
    // substr stops at the end of head, so input shorter than a signature compares unequal instead
    // of being read past its end.
    return head.substr(0, kPng.size()) == kPng || head.substr(0, kJpeg.size()) == kJpeg;
}

bool SizeAllowed(int w, int h, std::string& error) {
    if (w > 0 && h > 0 && w <= Image::kMaxSide && h <= Image::kMaxSide) return true;
    error = std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " + std::to_string(Image::kMaxSide) +
            " a side";
    return false;
}

}  // namespace

// Negative sizes become 0 and give an empty image. The size is multiplied as size_t, so large
// sides do not overflow an int.
Image::Image(int width, int height, glm::u8vec4 fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &fill, 4);
}

// Outside the picture the answer is transparent black. Inside, pixel (2, 1) of a picture 10 wide
// starts at byte (1 * 10 + 2) * 4 = 48.
glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Writes outside the picture are dropped, so a caller may draw across an edge without clipping.
void Image::Set(int x, int y, glm::u8vec4 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = color.x;
    p[1] = color.y;
    p[2] = color.z;
    p[3] = color.w;
}

// Swaps rows in place from both ends towards the middle; with an odd height the middle row stays.
// An empty height starts with bottom at -1, so nothing runs.
void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(width_) * 4;
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels_.begin() + top * stride, pixels_.begin() + (top + 1) * stride,
                         pixels_.begin() + bottom * stride);
}

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the output
    // through the context argument.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    // A failed encode is cleared to an empty result, the same answer an empty image gives;
    // WritePng tests for just that.
    if (!stbi_write_png_to_func(append, &out, width_, height_, 4, pixels_.data(), width_ * 4)) out.clear();
    return out;
}

bool Image::WritePng(const std::string& path) const {
    const std::vector<uint8_t> png = EncodePng();
    // Checked before the file is opened, as opening truncates whatever is already there.
    if (png.empty()) {
        Log::Error("Image: nothing to write to " + path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open ends here too, since writing to a stream that is not open sets its fail state.
    if (!file.good()) {
        Log::Error("Image: cannot write " + path);
        return false;
    }
    return true;
}

bool Image::ReadSize(const std::string& path, int& width, int& height, std::string& error) {
    // A PNG's size stands in its first 33 bytes; a JPEG's after its leading segments.
    std::string head;
    if (!InputFile::ReadHead(path, InputFile::kDataLimit, size_t{64} << 10, head, error)) {
        error = "the file " + error;
        return false;
    }
    int channels = 0;
    if (!IsPngOrJpeg(head) || !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(head.data()),
                                                     static_cast<int>(head.size()), &width, &height, &channels)) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    // width and height are already written when this refuses the size, so the caller must go by
    // the result.
    return SizeAllowed(width, height, error);
}

Image Image::Load(const std::string& path) {
    std::string bytes;
    std::string error;
    if (!InputFile::Read(path, InputFile::kDataLimit, bytes, error)) {
        Log::Error("Image: " + path + " " + error);
        return {};
    }
    Image image = Decode(bytes, error);
    if (image.empty()) Log::Error("Image: cannot read " + path + ": " + error);
    return image;
}

Image Image::Decode(std::string_view bytes, std::string& error) {
    // stb takes the length as an int; a larger one would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "too large";
        return {};
    }
    if (!IsPngOrJpeg(bytes)) {
        error = "not a PNG or JPEG picture";
        return {};
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header says how much memory the pixels take: check it before decoding.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
        return {};
    }
    if (!SizeAllowed(w, h, error)) return {};
    // The last argument asks for four channels whatever the file holds, so grey and RGB pictures
    // are widened to RGBA; channels receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown";
        return {};
    }
    Image image(w, h);
    // The constructor sized pixels_ to w * h * 4 bytes, which is what stb returned, so the copy
    // fits exactly.
    std::memcpy(image.pixels_.data(), pixels, image.pixels_.size());
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
