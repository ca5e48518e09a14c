/*
 * Fills the three texts of a ranking row, skipping those that are not assigned. SetRandomPlayer
 * picks a name from PSEUDOS and passes it to SetPlayer, while SetEmpty blanks the same texts.
 * PSEUDOS loads its table through ReadNicknames and keeps it in a function-local static, so all
 * rows share one list.
 */
#include "game/UI/PlayerWorldRank.h"

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Json.h"
#include "engine/ui/TextGraphic.h"

ENGINE_COMPONENT(PlayerWorldRank, 0);

void PlayerWorldRank::Reflect(engine::TypeBuilder<PlayerWorldRank>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("rank", &PlayerWorldRank::rank),
                          engine::Field("playerName", &PlayerWorldRank::playerName),
                          engine::Field("score", &PlayerWorldRank::score));
}

const std::vector<std::string>& PlayerWorldRank::PSEUDOS() {
    // Read once; a table that could not be read is tried again next time rather than kept empty.
    static std::vector<std::string> pseudos;
    // An empty list stands for "not read yet", so a valid table without names is also loaded again
    // at each call.
    if (!pseudos.empty()) return pseudos;
    const engine::TextAsset* table = engine::Resources::Load<engine::TextAsset>("WorldRank/PSEUDOS");
    std::string error;
    std::vector<std::string> names;
    // The table is tested first, so text() is not called on null; in that case error stays empty
    // and the log uses its own wording.
    if (!table || !ReadNicknames(table->text(), names, error)) {
        engine::Log::Error("The nickname table WorldRank/PSEUDOS cannot be read: " + (table ? error : "no such text asset"));
        return pseudos;
    }
    pseudos = std::move(names);
    return pseudos;
}

bool PlayerWorldRank::ReadNicknames(std::string_view text, std::vector<std::string>& names, std::string& error) {
    engine::Json json;
    // Conversion fills this local list, so a failure halfway cannot leave part of a table in
    // names.
    std::vector<std::string> read;
    if (!engine::ParseJson(text, json, &error) || !engine::FromJson(json, read, &error)) return false;
    names = std::move(read);
    return true;
}

void PlayerWorldRank::SetPlayer(int playerRank, const std::string& name, int playerScore) {
    if (rank) rank->SetText(std::to_string(playerRank));
    if (score) score->SetText(std::to_string(playerScore));
    if (playerName) playerName->SetText(name);
}

void PlayerWorldRank::SetRandomPlayer(int playerRank, int playerScore) {
    const auto& pseudos = PSEUDOS();
    // An empty table has no index to draw, so the row then shows its rank and score beside a blank
    // name.
    const std::string name =
        pseudos.empty() ? std::string() : pseudos[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pseudos.size())))];
    SetPlayer(playerRank, name, playerScore);
}

void PlayerWorldRank::SetEmpty() {
    if (rank) rank->SetText("");
    if (score) score->SetText("");
    if (playerName) playerName->SetText("");
}
