#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/data/Json.h"
#include "velkit/BaseManager.h"

class ZDConfig;
class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class I18nManager;
class MmpManager;
class PushNotificationManager;
class RequestManager;
class SocialManager;
class SettingManager;
class ZDDataManager;
class SoundManager;
class VibrationManager;

// The service hub: one per process, made from the template "ZDManager" before the first scene and kept
// across scene changes. Service managers store themselves in it when they initialise; game code reaches
// them through it. It counts launches and reports the start and finish of each game.
class ZDManager : public BaseManager {
public:
    // The live hub; null before the first hub initialises.
    static ZDManager* instance();

    bool HasGameStarted() const { return _hasGameStarted; }
    int currentLevel() const { return _currentLevel; }

    // The service configuration asset, set in the template.
    std::shared_ptr<ZDConfig> zdConfig;

    // Registered service managers; null until each initialises.
    ABTestingManager* abTestingManager() const;
    AdsManager* adsManager() const;
    AnalyticsManager* analyticsManager() const;
    SocialManager* socialManager() const;
    I18nManager* i18nManager() const;
    MmpManager* mmpManager() const;
    PushNotificationManager* pushNotificationManager() const;
    RequestManager* requestManager() const;
    SettingManager* settingManager() const;
    ZDDataManager* dataManager() const;
    SoundManager* soundManager() const;
    VibrationManager* vibrationManager() const;

    // A game starts at this level; ignored while a game is started.
    void OnGameStarted(int level);
    // The started game ends; ignored without one.
    void OnGameFinished(bool levelComplete);
    // The same, with a data object sent as JSON text.
    template <class T>
    void OnGameFinished(bool levelComplete, const T& data) {
        _OnGameFinished(levelComplete, [&data] { return engine::Json(data); });
    }
    [[deprecated("Obsolete, please use OnGameFinished(bool levelComplete) or OnGameFinished<T>(bool levelComplete, T data) instead")]]
    void OnGameFinished(bool levelComplete, float score);

    // The whole first run of the application (after the hub's start step).
    bool IsFirstTimeAppLaunched() const;
    int GetPlayerLaunchCount() const;
    // Installed from the editor, a developer build, or a debug build.
    static bool IsTestBuild();

    static void Reflect(engine::TypeBuilder<ZDManager>& type);

protected:
    void Awake() override;
    void Start() override;

private:
    friend class ABTestingManager;
    friend class AdsManager;
    friend class AnalyticsManager;
    friend class I18nManager;
    friend class MmpManager;
    friend class PushNotificationManager;
    friend class RequestManager;
    friend class SocialManager;
    friend class SettingManager;
    friend class ZDDataManager;
    friend class SoundManager;
    friend class VibrationManager;

    // `data` builds the data object, when there is one.
    void _OnGameFinished(bool levelComplete, const std::function<engine::Json()>& data = {});
    ZDDataManager& RequireDataManager() const;
    AnalyticsManager& RequireAnalyticsManager() const;
    MmpManager& RequireMmpManager() const;

    static engine::Ref<ZDManager> _instance;

    bool _hasGameStarted = false;
    engine::Ref<ABTestingManager> _abTestingManager;
    engine::Ref<AdsManager> _adsManager;
    engine::Ref<AnalyticsManager> _analyticsManager;
    engine::Ref<SocialManager> _socialManager;
    engine::Ref<I18nManager> _i18nManager;
    engine::Ref<MmpManager> _mmpManager;
    engine::Ref<PushNotificationManager> _pushNotificationManager;
    engine::Ref<RequestManager> _requestManager;
    engine::Ref<SettingManager> _settingManager;
    engine::Ref<ZDDataManager> _dataManager;
    engine::Ref<SoundManager> _soundManager;
    engine::Ref<VibrationManager> _vibrationManager;
    int _currentLevel = 0;
};
