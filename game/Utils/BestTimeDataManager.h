#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/JsonFields.h"
#include "game/ZDBehaviour.h"

// Best race times per map and kart, and the map scores, kept in the store as JSON text. Caches nothing:
// every call reads the store and every change writes it back at once.
class BestTimeDataManager : public ZDBehaviour {
public:
    static inline const std::string KEY_TIME = "TIME";
    static inline const std::string KEY_SCORE = "SCORE";

    // One kart's best time on one map; also a map's default best time.
    struct BestTime {
        float time = 0;
        std::string kartName;

        BestTime() = default;
        BestTime(float time, std::string kartName) : time(time), kartName(std::move(kartName)) {}
        bool operator==(const BestTime&) const = default;

        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("time", &BestTime::time), engine::Field("kartName", &BestTime::kartName));
        }
    };

    // Map name to score, in the order in which the maps first got a score.
    using MapScores = std::vector<std::pair<std::string, int>>;

    // The map's stored times in stored order; empty when none is stored.
    std::vector<BestTime> GetTimes(const std::string& mapName) const;
    // The first stored record of the kart on the map (exact name), or none.
    std::optional<BestTime> GetTime(const std::string& mapName, const std::string& kartName) const;
    // The least time of the map; the one stored first among equals; none without records.
    std::optional<BestTime> GetBestTimeAll(const std::string& mapName) const;
    // Replaces the kart's record in place, or appends it. Compares no times: the caller has decided.
    void SaveTime(const std::string& mapName, const BestTime& bestTime);
    void SaveTimes(const std::string& mapName, const std::vector<BestTime>& bestTimes);

    MapScores GetMapScores() const;
    void SetMapScores(const MapScores& score);
    // Adds or overwrites the map's entry.
    void SetMapScore(const std::string& mapName, int score);
    int GetTotalMapScore() const;
};
