/*
 * Moves the image's opacity toward a target each frame: maxAlpha while the player's kart has boost
 * time left, otherwise zero. A missing player, kart or controller counts as no boost, so the lines
 * fade out.
 */
#include "game/UI/UISpeedLines.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"

ENGINE_COMPONENT(UISpeedLines, 0);

void UISpeedLines::Reflect(engine::TypeBuilder<UISpeedLines>& type) {
    type.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(type, engine::Field("iLines", &UISpeedLines::iLines), engine::Field("maxAlpha", &UISpeedLines::maxAlpha),
                          engine::Field("fadeTime", &UISpeedLines::fadeTime));
}

void UISpeedLines::LateUpdate() {
    engine::UiImage* lines = iLines.Get();
    if (!lines) return;
    const Player* shared = player();
    const Kart* kart = shared ? shared->playerKart.Get() : nullptr;
    const CarControl* controller = kart ? kart->kartController.Get() : nullptr;
    const float target = controller && controller->boostTime() > 0 ? maxAlpha : 0.0f;
    // With the defaults, a frame of 0.03 seconds moves the opacity by 0.8 * 0.03 / 0.3 = 0.08. A
    // fade time of zero or less covers the whole range in one frame.
    const float step = fadeTime > 0 ? maxAlpha * engine::Time::deltaTime() / fadeTime : maxAlpha;
    const float a = lines->alpha();
    lines->SetAlpha(a < target ? std::min(target, a + step) : std::max(target, a - step));
}
