/*
 * Runs the hub's life cycle and the start and finish of a game. The first hub to reach Awake
 * becomes the shared instance, and Start then counts the launch. OnGameStarted opens a game and
 * remembers its level; the OnGameFinished overloads all lead to _OnGameFinished, which closes it
 * and reports to analytics first and the data manager second. The public getters return null for
 * an unregistered manager, while the private Require methods throw, so the managers they ask for
 * must have registered before Start or a game call needs them.
 */
#include "velkit/ZDManager.h"

#include <stdexcept>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/BuildKind.h"
#include "velkit/ABTestingManager.h"
#include "velkit/AdsManager.h"
#include "velkit/AnalyticsManager.h"
#include "velkit/I18n/I18nManager.h"
#include "velkit/Settings/SettingManager.h"
#include "velkit/Mmp/MmpManager.h"
#include "velkit/PushNotificationManager.h"
#include "velkit/RequestManager.h"
#include "velkit/SocialManager.h"
#include "velkit/ZDConfig.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/VibrationManager.h"
#include "velkit/ZDDataManager.h"

ENGINE_COMPONENT(ZDManager, -20);

engine::Ref<ZDManager> ZDManager::_instance;

void ZDManager::Reflect(engine::TypeBuilder<ZDManager>& type) {
    // Declares the field to the engine under this name. The pointer has no other default, so it
    // stays null if nothing fills it in.
    engine::DeclareFields(type, engine::Field("zdConfig", &ZDManager::zdConfig));
}

ZDManager* ZDManager::instance() { return _instance.Get(); }

ABTestingManager* ZDManager::abTestingManager() const { return _abTestingManager.Get(); }
AdsManager* ZDManager::adsManager() const { return _adsManager.Get(); }
AnalyticsManager* ZDManager::analyticsManager() const { return _analyticsManager.Get(); }
I18nManager* ZDManager::i18nManager() const { return _i18nManager.Get(); }
MmpManager* ZDManager::mmpManager() const { return _mmpManager.Get(); }
SocialManager* ZDManager::socialManager() const { return _socialManager.Get(); }
PushNotificationManager* ZDManager::pushNotificationManager() const { return _pushNotificationManager.Get(); }
RequestManager* ZDManager::requestManager() const { return _requestManager.Get(); }
SettingManager* ZDManager::settingManager() const { return _settingManager.Get(); }
ZDDataManager* ZDManager::dataManager() const { return _dataManager.Get(); }
SoundManager* ZDManager::soundManager() const { return _soundManager.Get(); }
VibrationManager* ZDManager::vibrationManager() const { return _vibrationManager.Get(); }

bool ZDManager::IsTestBuild() {
    using engine::BuildKind;
    // The engine's test-build flag stands for the debug-build flag: it is on in the Debug build and with
    // --test-build, and tests can switch it off to run as a release build.
    return BuildKind::installedFromEditor() || BuildKind::installMode() == engine::InstallMode::DeveloperBuild ||
           BuildKind::isTestBuild();
}

void ZDManager::Awake() {
    if (_instance) {
        // A second hub (another copy of the template, or one placed in a scene) leaves the first one alone.
        engine::DestroyImmediate(gameObject());
        // Leaves before _instance is assigned, so the first hub and its registered managers stay
        // in use.
        return;
    }
    _instance = this;
    SetZdManager(this);
    engine::DontDestroyOnLoad(gameObject());
    // Outside test builds the logs are forced off in the configuration object itself, so other
    // holders of the same object see the change. A missing configuration throws only on this path.
    if (!IsTestBuild()) {
        if (!zdConfig) throw std::runtime_error("[Velkit] ZDManager : zdConfig is not set");
        zdConfig->activeLogs = ZDLogCategories::None;
        zdConfig->ABDebugLog = false;
    }
    engine::Log::Info("[Velkit] ZDManager : Initialize !");
}

void ZDManager::Start() {
    ZDDataManager& data = RequireDataManager();
    data.IncrementPlayerLaunchCount();
    // Compared after the increment, so a stored 19 becomes 20 and matches on this launch; 21 and
    // later do not.
    if (data.GetPlayerLaunchCount() == 20) {
        // No stored flag: the event goes out whenever attribution initialises during the 20th launch.
        MmpManager& mmp = RequireMmpManager();
        engine::Ref<MmpManager> mmpRef(mmp);
        // The listener keeps a Ref and looks the manager up when it fires, so it does nothing if
        // the manager is gone by then.
        mmp.OnMmpsInit.AddListener([mmpRef] {
            if (MmpManager* m = mmpRef.Get()) m->SendEvent("20_game_launch");
        });
    }
}

void ZDManager::OnGameStarted(int level) {
    // A second start before the finish is dropped whole: starting level 4 and then level 5 leaves
    // level 4 current and counts one game.
    if (_hasGameStarted) return;
    _hasGameStarted = true;
    RequireAnalyticsManager().OnGameStarted(level);
    RequireDataManager().IncrementPlayerGameCount();
    _currentLevel = level;
}

void ZDManager::OnGameFinished(bool levelComplete) { _OnGameFinished(levelComplete); }

void ZDManager::OnGameFinished(bool levelComplete, float score) {
    // A score of 2.5 is sent as an object with the single key "score" and the value 2.5.
    _OnGameFinished(levelComplete, [score] { return engine::Json{{"score", score}}; });
}

void ZDManager::_OnGameFinished(bool levelComplete, const std::function<engine::Json()>& data) {
    // Returns before `data` is called, so no JSON is built without a started game. The builder
    // runs inside this call, which is why the template overload can capture its argument by
    // reference.
    if (!_hasGameStarted) return;
    std::string dataText = "{}";
    if (data) {
        try {
            dataText = engine::WriteJson(data());
        } catch (const std::exception&) {
            // A failure to build or write the data costs only the data: the finish is still
            // reported, with an empty object.
            engine::Log::Error("Could not generate Json from the data given at the end of level " +
                               std::to_string(_currentLevel));
            dataText = "{}";
        }
    }
    // Cleared before the managers are called, so a repeated finish is ignored even if one of them
    // throws.
    _hasGameStarted = false;
    RequireAnalyticsManager().OnGameFinished(levelComplete, dataText);
    // _currentLevel is not reset by a finish, so currentLevel() keeps the last level until the
    // next start.
    RequireDataManager().IncrementLevelPlayed(_currentLevel, levelComplete);
}

// Start raises the count from 0 to 1 on the first run; before that step the count is still 0 and
// this returns false.
bool ZDManager::IsFirstTimeAppLaunched() const { return RequireDataManager().GetPlayerLaunchCount() == 1; }

int ZDManager::GetPlayerLaunchCount() const { return RequireDataManager().GetPlayerLaunchCount(); }

ZDDataManager& ZDManager::RequireDataManager() const {
    if (ZDDataManager* m = _dataManager.Get()) return *m;
    throw std::runtime_error("[Velkit] ZDManager : dataManager is not registered");
}

AnalyticsManager& ZDManager::RequireAnalyticsManager() const {
    if (AnalyticsManager* m = _analyticsManager.Get()) return *m;
    throw std::runtime_error("[Velkit] ZDManager : analyticsManager is not registered");
}

MmpManager& ZDManager::RequireMmpManager() const {
    if (MmpManager* m = _mmpManager.Get()) return *m;
    throw std::runtime_error("[Velkit] ZDManager : mmpManager is not registered");
}
