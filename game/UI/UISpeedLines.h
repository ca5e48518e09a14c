#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// The race HUD's speed effect: streaks round the edge of the screen that show while the player's kart
// boosts and fade out after, so a boost reads at a glance.
class UISpeedLines : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<UISpeedLines>& type);

    engine::Ref<engine::UiImage> iLines;
    float maxAlpha = 0.8f;
    float fadeTime = 0.3f;  // seconds from none to full, and back

protected:
    void LateUpdate() override;
};
