/*
 * Shows the player's row among invented neighbours and lets it climb when the total score has
 * grown. The first showing builds the board from the stored score and rank. A higher score then
 * schedules the scroll, the climb and the return of the buttons as timed callbacks. Climb picks
 * the better rank, redraws the board and stores the rank; the neighbours' scores are drawn afresh
 * on each redraw.
 */
#include "game/Menus/MenuWorldRank.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/UI/PlayerWorldRank.h"
#include "game/Utils/WorldRankDataManager.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(MenuWorldRank, 0);

void MenuWorldRank::Reflect(engine::TypeBuilder<MenuWorldRank>& t) {
    t.DerivesFrom<AMenu>();
    engine::DeclareFields(t, engine::Field("players", &MenuWorldRank::players),
                          engine::Field("scrollAnimator", &MenuWorldRank::scrollAnimator),
                          engine::Field("menuButtons", &MenuWorldRank::menuButtons));
}

void MenuWorldRank::DisplayWorldRank(int newScore) {
    // Showing the board creates its data manager on the first showing, which costs the player places.
    Display();
    if (!_firstInit) Init();
    EnableButtons(false);
    if (!WRDM) return;
    // An equal or lower total brings no climb, so the buttons come back at once.
    if (newScore <= WRDM->GetOldScore()) {
        EnableButtons(true);
        return;
    }
    const float duration = static_cast<float>(_scrollDuration);
    // With a scroll of 1 second, scroll and climb both start at 1.25 seconds, the scroll ends at
    // 2.25 and the buttons return at 3.25. A scroll of 3 seconds would put the climb at 3.25, one
    // second before its end.
    InvokeCallback(1.25f, [this] { PlayScrollAnimation(); });
    InvokeCallback(duration + 1.25f - 1.0f, [this, newScore] { Climb(newScore); });
    InvokeCallback(duration + 1.25f + 1.0f, [this] { EnableButtons(true); });
    // Stored now and not in Climb, so showing the board again with the same total schedules no
    // second climb.
    WRDM->SetOldScore(newScore);
}

void MenuWorldRank::Init() {
    WRDM = GetComponent<WorldRankDataManager>();
    // Eleven rows put the player at index 5, with five rows on either side.
    playerSelfIndex = _playersAmount / 2;
    if (WRDM) SetWorldRankBoard(WRDM->GetOldScore(), WRDM->GetRank());
    _firstInit = true;
}

void MenuWorldRank::Climb(int newScore) {
    if (!WRDM) return;
    const int rank = WRDM->GetRank();
    // The step is roughly a twentieth to a tenth of the rank: 10 to 20 places from rank 200. Below
    // rank 10 both bounds are 0, and the floor of 1 still moves the player up, from 5 to 4; rank 1
    // stays 1.
    const int step = std::max(1, engine::Random::Range(rank / 20, rank / 10));
    const int newRank = std::max(1, engine::math::SaturatingAdd(rank, -step));
    SetWorldRankBoard(newScore, newRank);
    WRDM->SetRank(newRank);
}

void MenuWorldRank::SetWorldRankBoard(int score, int rank) {
    const std::vector<int> scores = SetScoresArray(score);
    const int rows = std::min<int>(_playersAmount, static_cast<int>(players.size()));
    for (int i = 0; i < rows; ++i) {
        PlayerWorldRank* row = players[static_cast<size_t>(i)].Get();
        if (!row) continue;
        // At rank 3 with the player in row 5, row 0 works out to -2 and stays empty, while row 3
        // holds rank 1.
        const int rowRank = rank + i - playerSelfIndex;
        if (i == playerSelfIndex) {
            row->SetPlayer(rank, "YOU", scores[static_cast<size_t>(i)]);
        } else if (rowRank < 1) {
            // Near the top there is nobody above the player.
            row->SetEmpty();
        } else {
            row->SetRandomPlayer(rowRank, scores[static_cast<size_t>(i)]);
        }
    }
}

// Works outwards from the player's row so that scores never rise going down the board. From 100, a
// draw of 4 puts 104 above and a draw of 3 puts 97 below. playerSelfIndex must lie within the
// rows.
std::vector<int> MenuWorldRank::SetScoresArray(int playerScore) {
    std::vector<int> scores(static_cast<size_t>(_playersAmount), 0);
    const auto self = static_cast<size_t>(playerSelfIndex);
    scores[self] = playerScore;
    for (size_t j = 1; j <= self; ++j) {
        // Saturating, as a plain sum could overflow for a total near the int limit.
        scores[self - j] = engine::math::SaturatingAdd(scores[self - j + 1], engine::Random::Range(2, 8));
        if (self + j < scores.size())
            scores[self + j] = std::max(0, engine::math::SaturatingAdd(scores[self + j - 1], -engine::Random::Range(0, 6)));
    }
    return scores;
}

void MenuWorldRank::PlayEffect(const char* name, float pitch) {
    if (ZDManager* hub = zdManager())
        if (SoundManager* sound = hub->soundManager()) sound->PlayEffect(name, 1, pitch, "", 0.03f);
}

void MenuWorldRank::PlayScrollAnimation() {
    if (scrollAnimator) scrollAnimator->SetBool("Scrolling", true);
    StartRoutine(ScrollSound());
    PlayerWorldRank* self =
        playerSelfIndex < static_cast<int>(players.size()) ? players[static_cast<size_t>(playerSelfIndex)].Get() : nullptr;
    // The callback runs a scroll later and asks this Ref for the row again instead of keeping the
    // raw pointer.
    engine::Ref<PlayerWorldRank> row(self);
    if (self) engine::Tweens::Scale(self->transform(), 1.2f, 0.25f).SetEase(engine::Ease::OutBounce);
    InvokeCallback(static_cast<float>(_scrollDuration), [this, row] {
        PlayEffect("MagicUI", 1);
        if (scrollAnimator) scrollAnimator->SetBool("Scrolling", false);
        if (PlayerWorldRank* r = row.Get()) engine::Tweens::Scale(r->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBounce);
    });
}

engine::Routine MenuWorldRank::ScrollSound() {
    // Twenty ticks of 0.05 seconds fill about one second, the present scroll duration. The two
    // values are not linked, so a longer scroll needs more ticks here.
    for (int i = 0; i < 20; ++i) {
        PlayEffect("Select11", engine::Random::Range(0.8f, 1.2f));
        co_await engine::WaitForSeconds(0.05f);
    }
}

void MenuWorldRank::EnableButtons(bool enable) {
    for (const auto& button : menuButtons)
        if (engine::GameObject* go = button.Get()) go->SetActive(enable);
}
