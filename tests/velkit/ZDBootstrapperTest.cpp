/*
 * Starts the hub through ZDBootstrapper, from the template and configuration found in the assets
 * directory, where other tests build it by hand with MakeHub. It covers a normal start, a start
 * with no template to load, and the reading of a configuration that uses older field names. The
 * assets directory and the loaded resources outlive a single test, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/data/TempDirectory.h"
#include "engine/scene/ObjectTemplate.h"
#include "velkit/Mmp/AttributionSdkManager.h"
#include "velkit/Mmp/MmpManager.h"
#include "velkit/HubFixture.h"
#include "velkit/VibrationManager.h"
#include "velkit/ZDBootstrapper.h"

namespace {

// The shipped hub template and configuration asset.
class StartUp : public testsupport::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
    }
    void TearDown() override {
        HubFixture::TearDown();
        // The configuration asset is shared; a test may have changed it in memory.
        engine::AssetsDirectory::Set(engine::AssetsDirectory::Default());
        // Drops what was loaded, so that the next test reads its assets afresh from the default
        // directory.
        engine::Resources::Clear();
    }
};

TEST_F(StartUp, MakesOneHubFromItsTemplateWithTheConfigurationAsset) {
    ZDBootstrapper::ExecuteZDManager();
    ZDManager* hub = ZDManager::instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->gameObject().scene(), &runtime().persistentScene());
    ASSERT_NE(hub->zdConfig, nullptr);
    // Compares pointers: the hub holds the very object that Create() hands out, not an equal copy.
    EXPECT_EQ(hub->zdConfig, ZDConfig::Create());
    EXPECT_EQ(hub->zdConfig->gameZdId, "kartrace");
    EXPECT_NE(hub->dataManager(), nullptr);
    EXPECT_NE(hub->abTestingManager(), nullptr);
    EXPECT_NE(hub->analyticsManager(), nullptr);
    EXPECT_NE(hub->mmpManager(), nullptr);
    EXPECT_NE(hub->mmpManager()->attributionSdkManager.Get(), nullptr);
    EXPECT_NE(hub->requestManager(), nullptr);
    EXPECT_NE(hub->socialManager(), nullptr);
    EXPECT_NE(hub->pushNotificationManager(), nullptr);
    EXPECT_NE(hub->vibrationManager(), nullptr);
    EXPECT_TRUE(store().HasKey("TIMESTAMP1"));

    // Taken before the repeated start and the stray copy, so an equal count afterwards shows that
    // neither left an object behind.
    const size_t objects = runtime().objectCount();
    ZDBootstrapper::ExecuteZDManager();
    // A copy of the template made some other way destroys itself.
    engine::Resources::Load<engine::ObjectTemplate>("ZDManager")->Instantiate();
    EXPECT_EQ(runtime().objectCount(), objects);
    EXPECT_EQ(ZDManager::instance(), hub);
    EXPECT_EQ(log.Count("[Velkit] ZDManager : Initialize !"), 1);
    EXPECT_EQ(log.Errors(), 0);

    Frames(1);
    // One launch is counted for one run, although start-up was asked for twice and a second hub
    // briefly existed.
    EXPECT_EQ(hub->GetPlayerLaunchCount(), 1);
}

TEST_F(StartUp, AMissingTemplateIsAnError) {
    enginetest::TempDirectory empty;
    // An empty directory has neither template nor configuration. The missing template throws,
    // while the missing configuration only gives null.
    engine::AssetsDirectory::Set(empty.path());
    EXPECT_THROW(ZDBootstrapper::ExecuteZDManager(), std::runtime_error);
    EXPECT_EQ(ZDManager::instance(), nullptr);
    EXPECT_EQ(ZDConfig::Create(), nullptr);
}

TEST_F(StartUp, OlderConfigurationNamesReadIntoTheNewFields) {
    std::string error;
    auto older = engine::DataAssetRegistry::Read(
        engine::Json::parse(R"({"type": "ZDConfig", "fields": {"BannerDisplayOnInit": false, "BannerDisplayOnInitEditor": false}})"),
        error);
    ASSERT_NE(older, nullptr) << error;
    // A cast to a reference throws std::bad_cast on a mismatch, so an asset of another type fails
    // the test here.
    const auto& config = dynamic_cast<const ZDConfig&>(*older);
    EXPECT_FALSE(config.UseBanners);
    EXPECT_FALSE(config.UseBannersInEditor);
}

}  // namespace
