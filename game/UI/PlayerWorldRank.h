#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class TextGraphic;
template <class T>
class TypeBuilder;
}  // namespace engine

// One row of the world ranking: rank, nickname and score.
class PlayerWorldRank : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<PlayerWorldRank>& t);

    // The invented players' nicknames, from the text asset "WorldRank/PSEUDOS" (a JSON array). A table
    // that cannot be read logs one error naming it and gives no names (rows then show none).
    static const std::vector<std::string>& PSEUDOS();
    // Reads a nickname table: a JSON array of texts. False with `error` set (and `names` untouched) for
    // anything else.
    static bool ReadNicknames(std::string_view text, std::vector<std::string>& names, std::string& error);

    engine::Ref<engine::TextGraphic> rank;
    engine::Ref<engine::TextGraphic> playerName;
    engine::Ref<engine::TextGraphic> score;

    void SetPlayer(int playerRank, const std::string& playerName, int playerScore);
    // The same with a nickname drawn from the whole table.
    void SetRandomPlayer(int playerRank, int playerScore);
    // A row with nothing in it.
    void SetEmpty();
};
