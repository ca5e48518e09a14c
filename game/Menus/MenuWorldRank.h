#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/Menus/AMenu.h"

namespace engine {
class Animator;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class PlayerWorldRank;
class WorldRankDataManager;

// The world ranking after a won race: eleven rows with the player in the middle among invented players.
// When the total map score grew since the board last climbed, the board scrolls with ticking sounds and
// the player's rank improves; its buttons show once it has settled.
class MenuWorldRank : public AMenu {
public:
    static void Reflect(engine::TypeBuilder<MenuWorldRank>& t);

    // Rows from the best rank down; at least _playersAmount of them.
    std::vector<engine::Ref<PlayerWorldRank>> players;
    engine::Ref<engine::Animator> scrollAnimator;
    std::vector<engine::Ref<engine::GameObject>> menuButtons;
    int playerSelfIndex = 5;
    engine::Ref<WorldRankDataManager> WRDM;

    void DisplayWorldRank(int newScore);
    void Init();
    void SetWorldRankBoard(int score, int rank);
    std::vector<int> SetScoresArray(int playerScore);
    void PlayScrollAnimation();
    engine::Routine ScrollSound();
    void EnableButtons(bool enable);

    int playersAmount() const { return _playersAmount; }
    int scrollDuration() const { return _scrollDuration; }

private:
    void Climb(int newScore);
    void PlayEffect(const char* name, float pitch);

    bool _firstInit = false;
    int _playersAmount = 11;
    int _scrollDuration = 1;
};
