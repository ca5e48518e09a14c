#pragma once

#include "engine/core/Object.h"
#include "game/Menus/AMenu.h"

namespace engine {
class Sprite;
class TextGraphic;
template <class T>
class TypeBuilder;
}  // namespace engine
class UITime;
class UnlockPopup;
class ZDRatePopup;

// The lose screen: the race time beside the best time it did not beat, the total map score and the unlock
// popup. Its buttons navigate on directly.
class MenuLose : public AMenu {
public:
    static void Reflect(engine::TypeBuilder<MenuLose>& t);

    engine::Ref<UITime> uiCurrentTime;
    engine::Ref<UITime> uiBestTime;
    engine::Ref<engine::TextGraphic> tScore;
    engine::Ref<UnlockPopup> unlockPopup;
    engine::Ref<ZDRatePopup> ratePopup;

    // Shows the screen and advances the map number.
    void DisplayTime(float time, const engine::Sprite* currentAvatar, float bestTime, const engine::Sprite* bestAvatar);
    void DisplayTotalScore(int score);

protected:
    void Awake() override;
    void Start() override;
};
