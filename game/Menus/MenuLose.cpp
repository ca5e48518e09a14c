/*
 * Fills the lose screen in two steps: waking writes the stored total map score, and DisplayTime,
 * called with the race result, shows the screen, moves the map number on and fills both time rows.
 * Labels, popups and managers are optional and skipped when absent.
 */
#include "game/Menus/MenuLose.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/ui/TextGraphic.h"
#include "game/UI/UITime.h"
#include "game/UI/UnlockPopup.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/Utils/DataManager.h"
#include "velkit/Packages/RatePopup/ZDRatePopup.h"

ENGINE_COMPONENT(MenuLose, 0);

void MenuLose::Reflect(engine::TypeBuilder<MenuLose>& t) {
    t.DerivesFrom<AMenu>();
    engine::DeclareFields(t, engine::Field("uiCurrentTime", &MenuLose::uiCurrentTime),
                          engine::Field("uiBestTime", &MenuLose::uiBestTime), engine::Field("tScore", &MenuLose::tScore),
                          engine::Field("unlockPopup", &MenuLose::unlockPopup),
                          engine::Field("ratePopup", &MenuLose::ratePopup));
}

void MenuLose::Awake() {
    AMenu::Awake();
    DataManager* data = dataManager();
    if (data && data->bestTimeDataManager) DisplayTotalScore(data->bestTimeDataManager->GetTotalMapScore());
}

void MenuLose::Start() {
    // Level 5 is the first to bring up the rate popup; at level 4 the test fails.
    if (ratePopup && dataManager() && dataManager()->GetLevel() > 4) ratePopup->Show(-1);
}

void MenuLose::DisplayTime(float time, const engine::Sprite* currentAvatar, float bestTime, const engine::Sprite* bestAvatar) {
    Display();
    // Runs on each call, so showing the same result twice would ask for the next map twice.
    if (dataManager()) dataManager()->NextMap();
    if (uiCurrentTime) uiCurrentTime->DisplayTime(time, currentAvatar);
    if (uiBestTime) uiBestTime->DisplayTime(bestTime, bestAvatar);
    if (unlockPopup) unlockPopup->InitPopup();
}

void MenuLose::DisplayTotalScore(int score) {
    if (tScore) tScore->SetText(std::to_string(score));
}
