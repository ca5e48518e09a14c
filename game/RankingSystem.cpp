/*
 * Ranks times against a table and adds up the points of the ranks. GetRankedTimes calls
 * GetRankedTime once per time, so the shared currentRank ends up with the rank of the last one.
 */
#include "game/RankingSystem.h"

#include <algorithm>

#include "engine/core/Maths.h"

RankingSystem::Rank RankingSystem::GetRankedTime(const std::vector<RankRequiredTime>& rankRequiredTimes, float time) {
    std::vector<RankRequiredTime> sorted = rankRequiredTimes;
    // Stable, so of two entries with the same required time the earlier one in the table wins.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RankRequiredTime& a, const RankRequiredTime& b) { return a.requiredTime < b.requiredTime; });
    Rank rank = Rank::None;
    for (const RankRequiredTime& entry : sorted) {
        // The first match is the strictest limit met: with Gold at 60 and Silver at 70, a time of
        // 60 earns Gold, 65 Silver and 71 None.
        if (entry.requiredTime >= time) {
            rank = entry.rank;
            break;
        }
    }
    currentRank = rank;
    return rank;
}

std::vector<RankingSystem::RankedTime> RankingSystem::GetRankedTimes(
    const std::vector<RankRequiredTime>& rankRequiredTimes, const std::vector<BestTimeDataManager::BestTime>& times) {
    std::vector<RankedTime> ranked;
    ranked.reserve(times.size());
    for (const auto& t : times) ranked.push_back({t, GetRankedTime(rankRequiredTimes, t.time)});
    return ranked;
}

int RankingSystem::GetTotalScore(const std::vector<RankedTime>& rankedTimes) {
    int total = 0;
    // Gold and Bronze together give 32 + 7 = 39; a sum too large for an int stays at the limit
    // instead of overflowing.
    for (const RankedTime& r : rankedTimes) total = engine::math::SaturatingAdd(total, static_cast<int>(r.rank));
    return total;
}
