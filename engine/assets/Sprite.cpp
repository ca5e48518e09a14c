#include "engine/assets/Sprite.h"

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
}

}  // namespace engine
