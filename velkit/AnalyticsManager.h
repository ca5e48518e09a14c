#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/JsonFields.h"
#include "velkit/BaseManager.h"

// Records the games played, with their outcome, for the analytics session.
class AnalyticsManager : public BaseManager {
public:
    struct GameData {
        int level = 0;
        std::string data = "{}";
        std::string status = "START";
        int playtime = 0;

        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("level", &GameData::level), engine::Field("data", &GameData::data),
                                   engine::Field("status", &GameData::status),
                                   engine::Field("playtime", &GameData::playtime));
        }
    };

    // Opens a game record at this level.
    void OnGameStarted(int level);
    // Closes the game in progress with its outcome and the JSON text of its data; nothing without one.
    void OnGameFinished(bool win, const std::string& data);

    // The game records, in start order.
    const std::vector<GameData>& games() const { return _games; }

protected:
    void Awake() override;

private:
    // Milliseconds of game time since `t`, truncated.
    static int GetPlaytime(float t);

    std::optional<size_t> _gameD;
    float _gamePlaytime = 0;
    std::vector<GameData> _games;
};
