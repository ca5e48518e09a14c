#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class UiImage;
}

// A full-screen image of a map scene that fades to opaque and back, around a fallen kart's respawn.
class ScreenFade : public ZDBehaviour {
public:
    static constexpr float FADE_TIME = 0.25f;

    engine::Ref<engine::UiImage> iFade;

    // Fades iFade to opaque, then runs `onComplete`.
    void FadeIn(engine::Action<> onComplete);
    // Fades iFade to transparent, then runs `onComplete`.
    void FadeOut(engine::Action<> onComplete);

    static void Reflect(engine::TypeBuilder<ScreenFade>& type);

private:
    void Fade(float alpha, engine::Action<> onComplete);
};
