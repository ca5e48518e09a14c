#include "game/Menus/LoadingScreen.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

ENGINE_COMPONENT(LoadingScreen, 0);

void LoadingScreen::Awake() {
    ZDBehaviour::Awake();
    // Opaque from the start: the screen covers the display until the first Hide.
    FadeAll(1, 0, nullptr);
}

void LoadingScreen::Display(engine::Action<> onDisplay) {
    // A Display that comes while a Hide still fades out cancels that hide's deactivation, which would
    // otherwise stop the routine that runs `onDisplay`.
    ++_fadeRequest;
    AMenu::Display();
    FadeAll(1, FADE_TIME, std::move(onDisplay));
}

void LoadingScreen::Hide() {
    const int request = ++_fadeRequest;
    FadeAll(0, FADE_TIME, [this, request] {
        if (request == _fadeRequest) AMenu::Hide();
    });
}

void LoadingScreen::FadeAll(float alphaEnd, float duration, engine::Action<> onComplete) {
    // The kept list, taken while the fade is set up (completing a running fade could start another).
    std::vector<engine::UiImage*> images = std::move(_images);
    images.clear();
    gameObject().GetComponentsInChildren<engine::UiImage>(images, false);
    for (engine::UiImage* image : images) {
        // The cover takes every press while it shows, fading or not, so nothing beneath it can be used.
        image->raycastTarget = true;
        // A fade still running jumps to its end first.
        engine::Tweens::Kill(*image, true);
        if (duration <= 0) {
            image->SetAlpha(alphaEnd);
            continue;
        }
        engine::Ref<engine::UiImage> ref(image);
        engine::Tweens::To(
            image, [ref] { return ref ? ref->alpha() : 0.0f; },
            [ref](float a) {
                if (ref) ref->SetAlpha(a);
            },
            alphaEnd, duration)
            .SetEase(engine::Ease::Linear);
    }
    _images = std::move(images);
    if (onComplete) InvokeCallback(duration, std::move(onComplete));
}
