/*
 * Builds a new sprite around a duplicated picture; nothing but the image is taken from the source
 * sprite.
 */
#include "game/Extensions/ZdSpriteExtensions.h"

#include "engine/assets/Sprite.h"
#include "game/Extensions/ZdTexture2DExtensions.h"

std::shared_ptr<engine::Sprite> ZdSpriteExtensions::Duplicate(const engine::Sprite& that) {
    return std::make_shared<engine::Sprite>(ZdTexture2DExtensions::Duplicate(that.image()));
}
