/*
 * Keeps race times and map scores as JSON: one list of times per map, keyed by a prefix plus the
 * map name, and a single object with the scores of the maps. A change of one entry reads the whole
 * value, alters that copy and writes it all back, so whatever the read leaves out is gone from the
 * store after the write.
 */
#include "game/Utils/BestTimeDataManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"
#include "velkit/Abstracts/ADataManager.h"

ENGINE_COMPONENT(BestTimeDataManager, 0);

std::vector<BestTimeDataManager::BestTime> BestTimeDataManager::GetTimes(const std::string& mapName) const {
    std::vector<BestTime> times = ADataManager::GetArray<BestTime>(KEY_TIME + mapName);
    // A time that is not finite or not positive (a damaged or edited save) is no time at all.
    std::erase_if(times, [](const BestTime& t) { return !std::isfinite(t.time) || t.time <= 0; });
    return times;
}

std::optional<BestTimeDataManager::BestTime> BestTimeDataManager::GetTime(const std::string& mapName,
                                                                          const std::string& kartName) const {
    // The range-for keeps the returned temporary list alive for the loop, so the match can be
    // moved out rather than copied.
    for (BestTime& t : GetTimes(mapName))
        if (t.kartName == kartName) return std::move(t);
    return std::nullopt;
}

std::optional<BestTimeDataManager::BestTime> BestTimeDataManager::GetBestTimeAll(const std::string& mapName) const {
    std::vector<BestTime> times = GetTimes(mapName);
    if (times.empty()) return std::nullopt;
    // A stable sort keeps stored order among equal times: 61.2 (A), 58.9 (B), 58.9 (C) gives B.
    std::stable_sort(times.begin(), times.end(), [](const BestTime& a, const BestTime& b) { return a.time < b.time; });
    return times.front();
}

void BestTimeDataManager::SaveTime(const std::string& mapName, const BestTime& bestTime) {
    std::vector<BestTime> times = GetTimes(mapName);
    // The first match is replaced, which is also the one GetTime finds; a later duplicate of the
    // kart stays as it was.
    auto it = std::find_if(times.begin(), times.end(), [&](const BestTime& t) { return t.kartName == bestTime.kartName; });
    if (it != times.end())
        *it = bestTime;
    else
        times.push_back(bestTime);
    SaveTimes(mapName, times);
}

void BestTimeDataManager::SaveTimes(const std::string& mapName, const std::vector<BestTime>& bestTimes) {
    ADataManager::SetObject(KEY_TIME + mapName, bestTimes);
}

BestTimeDataManager::MapScores BestTimeDataManager::GetMapScores() const {
    // Read as a JSON object, which keeps its members in stored order.
    const engine::Json stored = ADataManager::GetObject<engine::Json>(KEY_SCORE, "{}");
    MapScores scores;
    // Stored text that is not an object counts as no scores. Members that are not whole numbers,
    // such as 12.5 or a string, are skipped below.
    if (!stored.is_object()) return scores;
    for (const auto& [name, value] : stored.items())
        if (value.is_number_integer()) {
            // A number past the int range (a hand-edited save) is held at its end, not wrapped.
            const double number = value.get<double>();
            // Compared as a double before the conversion to int: a stored 3000000000 is above
            // 2147483647 and reads as 2147483647.
            scores.emplace_back(name, number >= INT32_MAX ? INT32_MAX : number <= INT32_MIN ? INT32_MIN : value.get<int>());
        }
    return scores;
}

void BestTimeDataManager::SetMapScores(const MapScores& score) {
    engine::Json object = engine::Json::object();
    // A name given twice ends with its later value, since both write the same member.
    for (const auto& [name, value] : score) object[name] = value;
    ADataManager::SetObject(KEY_SCORE, object);
}

void BestTimeDataManager::SetMapScore(const std::string& mapName, int score) {
    MapScores scores = GetMapScores();
    auto it = std::find_if(scores.begin(), scores.end(), [&](const auto& entry) { return entry.first == mapName; });
    if (it != scores.end())
        it->second = score;
    else
        scores.emplace_back(mapName, score);
    SetMapScores(scores);
}

int BestTimeDataManager::GetTotalMapScore() const {
    int total = 0;
    // The sum stops at the int limit: 2147483647 plus 5 stays 2147483647.
    for (const auto& entry : GetMapScores()) total = engine::math::SaturatingAdd(total, entry.second);
    return total;
}
