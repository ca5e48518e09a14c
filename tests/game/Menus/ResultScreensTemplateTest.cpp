/*
 * Instantiates the game's own result screens template and checks its wiring, then plays a win
 * through to the settled world ranking. SetUp puts the progress managers in the scene before the
 * template, and the tests then find the screens by type. The second test follows the player's path
 * in order: time, total score, Next button, scroll, rest, with RunFor giving each stage the time
 * it needs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/Menus/MenuLose.h"
#include "game/Menus/MenuWin.h"
#include "game/Menus/MenuWorldRank.h"
#include "game/UI/PlayerWorldRank.h"
#include "game/UI/UITime.h"
#include "game/UI/UnlockPopup.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/Utils/DataManager.h"
#include "support/ProgressFixture.h"
#include "velkit/Packages/RatePopup/ZDRatePopup.h"

namespace {

// The result screens as a map scene gets them: the game's own template, with the player's progress.
class ResultScreensTemplate : public testsupport::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        engine::GameObject& progress = engine::GameObject::Create("Progress");
        best_ = &progress.AddComponent<BestTimeDataManager>();
        // Both managers must share one best-time object, since the tests write map scores through
        // best_.
        progress.AddComponent<DataManager>().bestTimeDataManager = best_;
        const auto* screens = engine::Resources::Load<engine::ObjectTemplate>("Menus/ResultScreens");
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on the
        // template being there.
        ASSERT_NE(screens, nullptr);
        ASSERT_NE(screens->Instantiate(), nullptr);
    }
    BestTimeDataManager* best_ = nullptr;
};

TEST_F(ResultScreensTemplate, ScreensWaitInactiveWithTheirPartsWired) {
    // The argument includes inactive objects; without it the waiting screens would not be found.
    MenuWin* win = engine::FindObjectOfType<MenuWin>(true);
    MenuLose* lose = engine::FindObjectOfType<MenuLose>(true);
    ASSERT_NE(win, nullptr);
    ASSERT_NE(lose, nullptr);
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_FALSE(lose->gameObject().activeSelf());
    EXPECT_FALSE(win->awoken()) << "created at their first showing";
    // The parts have different component types, so each is cast to const void* to fit in one list.
    for (auto* part : {static_cast<const void*>(win->tScore.Get()), static_cast<const void*>(win->leaderBoard.Get()),
                       static_cast<const void*>(win->menuWorldRank.Get()), static_cast<const void*>(win->bNext.Get()),
                       static_cast<const void*>(win->uiTime.Get()), static_cast<const void*>(win->unlockPopup.Get()),
                       static_cast<const void*>(win->ratePopup.Get()), static_cast<const void*>(lose->uiCurrentTime.Get()),
                       static_cast<const void*>(lose->uiBestTime.Get()), static_cast<const void*>(lose->tScore.Get()),
                       static_cast<const void*>(lose->unlockPopup.Get()), static_cast<const void*>(lose->ratePopup.Get())})
        EXPECT_NE(part, nullptr);
    MenuWorldRank& rank = *win->menuWorldRank.Get();
    // The player is shown at index 5, so eleven rows leave five on either side.
    EXPECT_EQ(rank.players.size(), 11u);
    EXPECT_NE(rank.scrollAnimator.Get(), nullptr);
    EXPECT_FALSE(rank.menuButtons.empty());
    EXPECT_EQ(win->unlockPopup->karts.size(), 8u);
    EXPECT_EQ(win->ratePopup->_bStars.size(), 5u);
}

TEST_F(ResultScreensTemplate, WinLeadsToTheWorldRankingWhichScrollsAndSettles) {
    // The same 15 is given as the new total below, so the stored progress and the shown score
    // agree.
    best_->SetMapScore("Meadow", 15);
    MenuWin& win = *engine::FindObjectOfType<MenuWin>(true);
    win.DisplayTime(58.2f, nullptr);
    win.DisplayTotalScore(0, 15);
    // The format is minutes, seconds and hundredths, so the .2 becomes 20.
    EXPECT_EQ(win.uiTime->tTime->text, "00:58:20");
    // Lets the count from 0 reach 15 before the player moves on.
    RunFor(3.5);
    EXPECT_EQ(win.tScore->text, "15");
    win.bNext->onClick.Invoke();
    MenuWorldRank& rank = *win.menuWorldRank.Get();
    // Fatal, because the checks that follow read the animator and rows of a board that has to be
    // showing.
    ASSERT_TRUE(rank.gameObject().activeInHierarchy());
    EXPECT_FALSE(win.leaderBoard->activeSelf());
    engine::GameObject* buttons = rank.menuButtons[0].Get();
    EXPECT_FALSE(buttons->activeSelf());
    // Lands inside the scroll; the further 2 s below carry the board past its end to the return of
    // the buttons.
    RunFor(1.5);
    EXPECT_EQ(rank.scrollAnimator->currentState(), "Scroll");
    EXPECT_EQ(rank.players[5]->playerName->text, "YOU");
    EXPECT_EQ(rank.players[5]->score->text, "15");
    RunFor(2.0);
    EXPECT_EQ(rank.scrollAnimator->currentState(), "Idle");
    EXPECT_TRUE(buttons->activeSelf());
}

}  // namespace
