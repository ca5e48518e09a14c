#pragma once

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Map/Map.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "support/RuntimeFixture.h"

namespace testsupport {

// The game's own scenes and data from the main scene on, with the settings in memory: races on the real
// maps.
class GameRaceFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        previous_ = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        engine::Preferences::SetCurrent(std::move(previous_));
    }

    // The index of the map whose scene is `scene` in the game's map table; -1 when there is none.
    static int MapIndex(const std::string& scene) {
        const auto& maps = engine::FindObjectOfType<ResourcesManager>()->mapDatas;
        for (size_t i = 0; i < maps.size(); ++i)
            if (maps[i]->sceneName == scene) return static_cast<int>(i);
        return -1;
    }

    // Loads the main scene and starts a race of `kart` on map `index`; the new map once it runs its race
    // (past its intro), or null when it did not within `limit` seconds.
    Map* StartRace(const std::string& kart, int index, double limit = 30) {
        if (!engine::FindObjectOfType<Game>() && !engine::SceneManager::LoadScene("Main").IsValid()) return nullptr;
        Game* game = engine::FindObjectOfType<Game>();
        // A race is asked for between scene swaps (the game refuses one during a swap).
        for (int i = 0; i < 300 && game->zdSceneManager && game->zdSceneManager->isLoading(); ++i) Frames(1);
        const engine::Ref<Map> previous(game->map());
        game->Reset(kart, index);
        const double end = engine::Time::timeAsDouble() + limit;
        while (engine::Time::timeAsDouble() < end) {
            Frames(1);
            Map* map = game->map();
            if (map && map != previous.Get() && map->trackState != Map::TrackState::Beginning) return map;
        }
        return nullptr;
    }

private:
    std::unique_ptr<engine::PreferencesStore> previous_;
};

}  // namespace testsupport
