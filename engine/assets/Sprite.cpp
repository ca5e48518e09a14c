#include "engine/assets/Sprite.h"

#include <atomic>

namespace engine {

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file, std::string& error) {
    int width = 0, height = 0;
    if (!Image::ReadSize(file.string(), width, height, error)) return nullptr;
    return std::shared_ptr<Sprite>(new Sprite(file, width, height));
}

void Sprite::Decode() const {
    if (decoded_) return;
    decoded_ = true;
    image_ = Image::Load(file_.string());
    // A picture that fails (a file changed or gone since) is kept empty rather than read and logged again.
    if (image_.empty()) file_.clear();
}

void Sprite::ReleasePixels() const {
    if (!decoded_ || file_.empty() || image_.empty()) return;
    image_ = Image();
    decoded_ = false;
}

uint64_t Sprite::NextRevision() {
    static std::atomic<uint64_t> next{0};
    return ++next;
}

}  // namespace engine
