#pragma once

#include <memory>

namespace engine {
class Sprite;
}

class ZdSpriteExtensions {
public:
    // A new sprite over a copy of the sprite's picture (the whole picture, centred).
    static std::shared_ptr<engine::Sprite> Duplicate(const engine::Sprite& that);
};
