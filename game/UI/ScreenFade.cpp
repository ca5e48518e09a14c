/*
 * Both fades go through Fade, which tweens the image's alpha to 1 or 0 over FADE_TIME and then
 * calls onComplete.
 */
#include "game/UI/ScreenFade.h"

#include "engine/assets/FieldReader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

ENGINE_COMPONENT(ScreenFade, 0);

void ScreenFade::Reflect(engine::TypeBuilder<ScreenFade>& type) {
    engine::DeclareFields(type, engine::Field("iFade", &ScreenFade::iFade));
}

void ScreenFade::FadeIn(engine::Action<> onComplete) { Fade(1, std::move(onComplete)); }

void ScreenFade::FadeOut(engine::Action<> onComplete) { Fade(0, std::move(onComplete)); }

void ScreenFade::Fade(float alpha, engine::Action<> onComplete) {
    engine::UiImage* image = iFade.Get();
    // Without an image no tween starts, and onComplete is not called.
    if (!image) return;
    // The tween's getter and setter test this handle on each call, so an image destroyed during
    // the fade is left alone.
    engine::Ref<engine::UiImage> ref(image);
    // The library's default easing; nothing running is stopped, so two calls run two tweens.
    engine::Tweens::To(
        image, [ref] { return ref ? ref->alpha() : 0.0f; },
        [ref](float a) {
            if (ref) ref->SetAlpha(a);
        },
        alpha, FADE_TIME)
        .OnComplete([onComplete = std::move(onComplete)] { onComplete(); });
}
