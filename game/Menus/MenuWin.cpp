/*
 * Presents a won race and leads on to the world ranking. DisplayTime fills the time row;
 * DisplayTotalScore shows the old total, moves the map number on, schedules the count to the new
 * total and gives Next its handler. IncreaseCounter then steps the score label upwards with a
 * bounce at each step. The same new total is carried by the click handler into the ranking.
 */
#include "game/Menus/MenuWin.h"

#include <algorithm>
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/Menus/MenuWorldRank.h"
#include "game/UI/UITime.h"
#include "game/UI/UnlockPopup.h"
#include "game/Utils/DataManager.h"
#include "velkit/AdsManager.h"
#include "velkit/Packages/RatePopup/ZDRatePopup.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(MenuWin, 0);

void MenuWin::Reflect(engine::TypeBuilder<MenuWin>& t) {
    t.DerivesFrom<AMenu>();
    engine::DeclareFields(t, engine::Field("tScore", &MenuWin::tScore), engine::Field("leaderBoard", &MenuWin::leaderBoard),
                          engine::Field("menuWorldRank", &MenuWin::menuWorldRank), engine::Field("bNext", &MenuWin::bNext),
                          engine::Field("uiTime", &MenuWin::uiTime), engine::Field("unlockPopup", &MenuWin::unlockPopup),
                          engine::Field("ratePopup", &MenuWin::ratePopup));
}

void MenuWin::Start() {
    // The level was raised for this race before the screen showed.
    if (ratePopup && dataManager() && dataManager()->GetLevel() > 4) ratePopup->Show(-1);
}

void MenuWin::DisplayTime(float time, const engine::Sprite* avatar) {
    Display();
    if (uiTime) uiTime->DisplayTime(time, avatar);
}

void MenuWin::SetScore(int score) {
    if (tScore) tScore->SetText(std::to_string(score));
}

void MenuWin::DisplayTotalScore(int oldScore, int newScore) {
    Display();
    SetScore(oldScore);
    if (dataManager()) dataManager()->NextMap();
    // The old total stays readable for a second before the count begins. With equal scores the
    // label is already right and no routine is needed.
    if (oldScore != newScore)
        InvokeCallback(1.0f, [this, oldScore, newScore] { StartRoutine(IncreaseCounter(oldScore, newScore, 2.0f)); });
    if (bNext) {
        // Without this, a second call would leave two handlers on the button, each with its own
        // newScore.
        bNext->onClick.RemoveAllListeners();
        bNext->onClick.AddListener([this, newScore] {
            if (_nextClicked) return;
            _nextClicked = true;
            // Copies newScore, because the ads manager may run this after the click handler has
            // returned.
            engine::Action<> next = [this, newScore] {
                if (leaderBoard) leaderBoard->SetActive(false);
                if (bNext) bNext->gameObject().SetActive(false);
                if (menuWorldRank) menuWorldRank->DisplayWorldRank(newScore);
            };
            AdsManager* ads = zdManager() ? zdManager()->adsManager() : nullptr;
            if (ads) {
                ads->ShowInterstitial(std::move(next), -1, false);
            } else {
                next();
            }
        });
    }
    if (unlockPopup) unlockPopup->InitPopup();
}

engine::Routine MenuWin::IncreaseCounter(int initialValue, int lastValue, float animationLength) {
    // The first step is already visible: 0.1 of 2 seconds is t = 0.05, so a count from 100 to 200
    // opens at 105.
    float timer = 0.1f;
    while (timer <= animationLength) {
        BounceScoreText();
        const float t = std::clamp(timer / animationLength, 0.0f, 1.0f);
        // In double: the span of two stored scores need not fit an int.
        SetScore(static_cast<int>(initialValue + (static_cast<double>(lastValue) - initialValue) * t));
        timer += engine::Time::deltaTime() + frequencyIncrease;
        co_await engine::WaitForSeconds(frequencyIncrease);
    }
    // The loop ends once the timer has passed the length, which can leave the last step short of
    // the total.
    SetScore(lastValue);
}

void MenuWin::BounceScoreText() {
    if (!tScore) return;
    engine::Transform& label = tScore->transform();
    // An earlier bounce must be finished before the rest scale is read. A scale caught midway, say
    // 1.1, would become the new rest size and the label would grow from step to step.
    engine::Tweens::Kill(label, true);
    const engine::Vec3 rest = label.localScale();
    label.SetLocalScale(rest * 1.3f);
    engine::Tweens::Scale(label, rest, 0.25f);
}
