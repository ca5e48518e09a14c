#pragma once

#include <string>

#include "game/ZDBehaviour.h"

// The two numbers behind the world ranking: the player's displayed rank (1 is the top) and the total map
// score the ranking last climbed to. It sits on the ranking screen's object; every creation costs the
// player a few places, which the ranking screen wins back when the score grows. Caches nothing.
class WorldRankDataManager : public ZDBehaviour {
public:
    static inline const std::string RANK = "RANK";
    static inline const std::string OLD_SCORE = "OLD_SCORE";
    // The rank of a player who never had one.
    static constexpr int FIRST_RANK = 84387;

    // -1 when none is stored.
    int GetRank() const;
    void SetRank(int rank);
    // 0 when none is stored (and 0 is stored then).
    int GetOldScore();
    void SetOldScore(int score);

protected:
    // Leaves the shared references of the base alone.
    void Awake() override;

private:
    void SetNewRank();
};
