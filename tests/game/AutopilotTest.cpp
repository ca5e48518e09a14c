#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "game/Autopilot.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Player/Player.h"
#include "game/Track.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "support/RuntimeFixture.h"

namespace {

// The game's own scenes and data, raced by the autopilot from the main scene on.
class AutopilotTest : public testsupport::RuntimeFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        previous_ = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        engine::Preferences::SetCurrent(std::move(previous_));
    }

    struct Result {
        bool finished = false;
        float time = 0;
        int framesOutOfControl = 0;  // the kart's driving switched off: a fall
        float defaultBestTime = 0;
    };

    // One race of `kart` on map `index`, driven by the autopilot, for at most `limit` seconds of game time.
    Result Race(const std::string& kart, int index, double limit = 300) {
        Result result;
        Game* game = engine::FindObjectOfType<Game>();
        const engine::Ref<Map> previous(game->map());
        game->Reset(kart, index);
        Autopilot::Engage(true);
        bool subscribed = false;
        const double end = engine::Time::timeAsDouble() + limit;
        while (!result.finished && engine::Time::timeAsDouble() < end) {
            Frames(1);
            Map* map = game->map();
            if (!map || map == previous.Get() || map->trackState == Map::TrackState::Beginning) continue;
            if (!subscribed) {
                subscribed = true;
                result.defaultBestTime = map->mapData->defaultBestTime.time;
                map->onTrackEnded.AddListener([&result](float time) {
                    result.finished = true;
                    result.time = time;
                });
            }
            const Kart* playerKart = engine::FindObjectOfType<Player>()->playerKart.Get();
            // A fall (or a stun) switches the kart's driving off.
            if (!playerKart->kartController->enabled()) ++result.framesOutOfControl;
        }
        return result;
    }

private:
    std::unique_ptr<engine::PreferencesStore> previous_;
};

// One map of the table per case, so the races run side by side.
TEST_P(AutopilotTest, DrivesTheMapToTheFinishWithoutAFallAndBeatsItsDefaultBestTime) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main").IsValid());
    const int index = GetParam();
    if (index >= static_cast<int>(engine::FindObjectOfType<ResourcesManager>()->mapDatas.size())) GTEST_SKIP();
    const Result result = Race("Blaze", index);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.framesOutOfControl, 0);
    EXPECT_LT(result.time, result.defaultBestTime);
    EXPECT_EQ(log.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(MapTable, AutopilotTest, ::testing::Range(0, 6));

}  // namespace
