#pragma once

#include <vector>

#include "engine/data/JsonFields.h"
#include "game/Utils/BestTimeDataManager.h"

// A map's rank table: for each rank the slowest time that still earns it. Turns times into ranks and
// ranks into the map's score.
class RankingSystem {
public:
    // The value is the rank's score in points.
    enum class Rank : int { None = 0, Bronze = 7, Silver = 15, Gold = 32, Platinum = 50 };

    struct RankRequiredTime {
        Rank rank = Rank::None;
        float requiredTime = 0;  // seconds

        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("rank", &RankRequiredTime::rank),
                                   engine::Field("requiredTime", &RankRequiredTime::requiredTime));
        }
    };

    // One best time with its rank, in the order of the times given.
    struct RankedTime {
        BestTimeDataManager::BestTime bestTime;
        Rank rank = Rank::None;
    };

    // The result of the last GetRankedTime.
    static inline Rank currentRank = Rank::None;

    // The rank of the smallest required time that `time` still meets (equal counts); None when it meets
    // none. The table may be in any order.
    static Rank GetRankedTime(const std::vector<RankRequiredTime>& rankRequiredTimes, float time);
    static std::vector<RankedTime> GetRankedTimes(const std::vector<RankRequiredTime>& rankRequiredTimes,
                                                  const std::vector<BestTimeDataManager::BestTime>& times);
    static int GetTotalScore(const std::vector<RankedTime>& rankedTimes);
};
