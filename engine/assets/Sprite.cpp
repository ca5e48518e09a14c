#include "engine/assets/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromFile(const std::filesystem::path& file, std::string& error) {
    Image image = Image::Load(file.string());
    if (image.empty()) {
        error = "not a readable picture";
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(image));
}

}  // namespace engine
