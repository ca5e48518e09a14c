#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/Menus/AMenu.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class TextGraphic;
template <class T>
class TypeBuilder;
}  // namespace engine
class MenuWorldRank;
class UITime;
class UnlockPopup;
class ZDRatePopup;

// The win screen after a new best time: the race time, the total map score counting up from its old
// value, the unlock popup, and a Next button that leads (through an interstitial) to the world ranking.
class MenuWin : public AMenu {
public:
    static void Reflect(engine::TypeBuilder<MenuWin>& t);

    static constexpr float frequencyIncrease = 0.15f;

    engine::Ref<engine::TextGraphic> tScore;
    // The win board; hidden when the player moves on to the world ranking.
    engine::Ref<engine::GameObject> leaderBoard;
    engine::Ref<MenuWorldRank> menuWorldRank;
    engine::Ref<engine::Button> bNext;
    engine::Ref<UITime> uiTime;
    engine::Ref<UnlockPopup> unlockPopup;
    engine::Ref<ZDRatePopup> ratePopup;

    void DisplayTime(float time, const engine::Sprite* avatar);
    // The total map score before and after the new best time; advances the map number.
    void DisplayTotalScore(int oldScore, int newScore);
    engine::Routine IncreaseCounter(int initialValue, int lastValue, float animationLength);
    void BounceScoreText();

protected:
    void Start() override;

private:
    void SetScore(int score);

    // One click of Next navigates; later ones wait for it.
    bool _nextClicked = false;
};
