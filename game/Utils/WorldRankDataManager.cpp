/*
 * Worsens the stored rank each time the component awakes, or stores the first rank when there is
 * none, so a rank is in the store once Awake has run.
 */
#include "game/Utils/WorldRankDataManager.h"

#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "velkit/Abstracts/ADataManager.h"

ENGINE_COMPONENT(WorldRankDataManager, 0);

void WorldRankDataManager::Awake() { SetNewRank(); }

void WorldRankDataManager::SetNewRank() {
    // A player without a rank gets 84387 with no loss; the next creation makes it 84407 to 84486.
    const int rank = GetRank();
    // Each visit loses the player 20 to 99 places.
    SetRank(rank == -1 ? FIRST_RANK : engine::math::SaturatingAdd(rank, engine::Random::Range(20, 100)));
}

int WorldRankDataManager::GetRank() const { return ADataManager::GetInt(RANK, -1); }

void WorldRankDataManager::SetRank(int rank) { ADataManager::SetInt(RANK, rank); }

int WorldRankDataManager::GetOldScore() {
    // A stored -1 is taken for a missing score as well, and is replaced by 0.
    const int score = ADataManager::GetInt(OLD_SCORE, -1);
    if (score != -1) return score;
    SetOldScore(0);
    return 0;
}

void WorldRankDataManager::SetOldScore(int score) { ADataManager::SetInt(OLD_SCORE, score); }
