#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/Menus/AMenu.h"

namespace engine {
class UiImage;
}

// The full-screen cover of the main scene that hides each scene swap. Showing and hiding fade every
// active image of the screen in and out; while shown it takes every pointer press, so nothing beneath it
// can be used.
class LoadingScreen : public AMenu {
public:
    static constexpr float FADE_TIME = 0.5f;

    using AMenu::Display;
    // Shows the screen and fades it in; `onDisplay` runs when the fade-in time has passed.
    void Display(engine::Action<> onDisplay);
    // Fades the screen out, then deactivates it.
    void Hide() override;
    // Fades every active image of the screen to `alphaEnd` over `duration` seconds of game time;
    // `onComplete` runs once after `duration`, images or not.
    void FadeAll(float alphaEnd, float duration, engine::Action<> onComplete);

protected:
    void Awake() override;

private:
    // Bumped by every Display and Hide: a hide's deactivation only runs when nothing came after it.
    int _fadeRequest = 0;
    // FadeAll's list of the screen's images, kept from one fade to the next.
    std::vector<engine::UiImage*> _images;
};
