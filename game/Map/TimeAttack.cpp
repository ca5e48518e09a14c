#include "game/Map/TimeAttack.h"

#include "engine/core/Transform.h"
#include "game/Game.h"
#include "game/Map/Map.h"
#include "game/Player/Player.h"

ENGINE_COMPONENT(TimeAttack, 0);

void TimeAttack::InitGameMode(const std::string& kartName, int place) {
    Game* shared = game();
    Map* map = shared ? shared->map() : nullptr;
    Player* owner = player();
    if (!map || !owner) return;
    if (place >= 0 && place < static_cast<int>(map->tKartSpawns.size()))
        if (engine::Transform* spawn = map->tKartSpawns[place].Get()) owner->Spawn(kartName, *spawn);
    engine::Ref<TimeAttack> self(this);
    map->onTrackEnded.AddListener([self](float totalTime) {
        if (TimeAttack* mode = self.Get()) mode->OnTrackEnded(totalTime);
    });
}

void TimeAttack::OnTrackEnded(float /*totalTime*/) {
    // Judging the time (reports, level, best time, score, result screens) comes with the result screens.
}
