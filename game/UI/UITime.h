#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Sprite;
class TextGraphic;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// A time label with an icon beside it: the race HUD's clocks, the result screens and the map banners.
class UITime : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<UITime>& t);

    engine::Ref<engine::TextGraphic> tTime;
    engine::Ref<engine::UiImage> spriteIcon;

    // The time as minutes, seconds and hundredths.
    void DisplayTime(float time, const engine::Sprite* icon);
    // No time: "--:--:--".
    void DisplayTime(const engine::Sprite* icon);
};
