/*
 * Copies one entry of the bot manager's result table into the row's widgets. The table is read
 * only in Start, so it has to be filled before this row starts; later changes to it are not shown.
 */
#include "game/UI/UiRank.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/Bots/BotManager.h"
#include "game/Extensions/ZdFloatExtensions.h"
#include "game/Game.h"
#include "game/Map/Map.h"

ENGINE_COMPONENT(UiRank, 0);

void UiRank::Reflect(engine::TypeBuilder<UiRank>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("rank", &UiRank::rank), engine::Field("iIcon", &UiRank::iIcon),
                          engine::Field("tTime", &UiRank::tTime), engine::Field("tRankValueBot", &UiRank::tRankValueBot),
                          engine::Field("id", &UiRank::id), engine::Field("playerMark", &UiRank::playerMark));
}

void UiRank::Start() {
    Game* g = game();
    Map* map = g ? g->map() : nullptr;
    BotManager* bots = map ? map->GetComponent<BotManager>() : nullptr;
    // A row past the end of the table (fewer computer karts than rows) has nothing to show.
    if (!bots || id < 0 || static_cast<size_t>(id) >= bots->botTimes.size()) {
        gameObject().SetActive(false);
        return;
    }
    const BotTime& row = bots->botTimes[static_cast<size_t>(id)];
    if (tTime) tTime->SetText(ZdFloatExtensions::ToStringTime(row.time, 2));
    if (iIcon) iIcon->sprite = row.botIcon;
    // The points are the enum's own numeric value, so a rank whose value is 3 reads "+3".
    if (tRankValueBot) tRankValueBot->SetText("+" + std::to_string(static_cast<int>(rank)));
    if (engine::GameObject* mark = playerMark.Get()) mark->SetActive(bots->playerRow() == id);
}
