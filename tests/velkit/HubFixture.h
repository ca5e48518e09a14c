#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/device/BuildKind.h"
#include "services/AnalyticsEvents.h"
#include "support/RuntimeFixture.h"
#include "velkit/ABTestingManager.h"
#include "velkit/AnalyticsManager.h"
#include "velkit/Mmp/AttributionSdkManager.h"
#include "velkit/Mmp/MmpBaseManager.h"
#include "velkit/Mmp/MmpManager.h"
#include "velkit/PushNotificationManager.h"
#include "velkit/RequestManager.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

namespace testsupport {

// An attribution service that keeps the events it is sent once started.
class RecordingMmp : public MmpBaseManager {
public:
    void Init() override { started = true; }
    void SendEvent(const std::string& eventName) override {
        if (started) events.push_back(eventName);
    }
    bool started = false;
    std::vector<std::string> events;
};

// The attribution layer with one recording service in its list.
class RecordingMmpManager : public MmpManager {
public:
    RecordingMmp* service() const { return service_.Get(); }

protected:
    void Awake() override {
        MmpManager::Awake();
        service_ = &gameObject().AddComponent<RecordingMmp>();
        _mmps.push_back(service_);
    }

private:
    engine::Ref<RecordingMmp> service_;
};

// An empty world with an in-memory preferences store and the build kind of the test binary, restored
// afterwards. MakeHub builds the hub object with the managers these tests need.
class HubFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        previousStore_ = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());
        testBuild_ = engine::BuildKind::isTestBuild();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        engine::BuildKind::SetTestBuild(testBuild_);
        engine::Preferences::SetCurrent(std::move(previousStore_));
    }

    engine::PreferencesStore& store() { return engine::Preferences::Current(); }

    // The hub object with its managers (and `moreManagers`), created in one batch; returns its hub component
    // (null when the new hub destroyed itself).
    ZDManager* MakeHub(std::shared_ptr<ZDConfig> config = nullptr) {
        if (!config) config = this->config;
        runtime().BeginCreationBatch();
        engine::GameObject& go = engine::GameObject::Create("ZDManager");
        ZDManager& hub = go.AddComponent<ZDManager>();
        hub.zdConfig = config;
        go.AddComponent<ZDDataManager>();
        go.AddComponent<ABTestingManager>();
        go.AddComponent<AnalyticsManager>();
        go.AddComponent<RequestManager>();
        go.AddComponent<PushNotificationManager>();
        if (templateAttribution) {
            MmpManager& mmp = go.AddComponent<MmpManager>();
            mmp.attributionSdkManager = &go.AddComponent<AttributionSdkManager>();
        } else {
            go.AddComponent<RecordingMmpManager>();
        }
        if (moreManagers) moreManagers(go);
        runtime().EndCreationBatch();
        return hub.alive() ? &hub : nullptr;
    }

    // Runs the hub's start steps.
    ZDManager& StartHub() {
        ZDManager* hub = MakeHub();
        Frames(1);
        return *hub;
    }

    RecordingMmp* mmp(ZDManager& hub) { return static_cast<RecordingMmpManager*>(hub.mmpManager())->service(); }

    std::shared_ptr<ZDConfig> config = std::make_shared<ZDConfig>();
    // Further components of the hub object, added after the usual managers.
    std::function<void(engine::GameObject&)> moreManagers;
    // The attribution layer as the template has it (the manager listing the attribution service's manager)
    // in place of the recording one.
    bool templateAttribution = false;

private:
    std::unique_ptr<engine::PreferencesStore> previousStore_;
    bool testBuild_ = true;
};

}  // namespace testsupport
