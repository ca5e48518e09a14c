/*
 * Gives game components their shared object references, delayed callbacks, translated text and
 * keyboard input. The references are static, so one component's Awake fills them for all, and the
 * accessors return null while an object is absent. Delays and keyboard waits run as routines
 * started on the component itself.
 */
#include "game/ZDBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/device/DeviceInfo.h"
#include "game/Cam.h"
#include "game/Game.h"
#include "game/Player/Player.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "velkit/I18n/I18nManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(ZDBehaviour, 0);

engine::Ref<Game> ZDBehaviour::GAME;
engine::Ref<DataManager> ZDBehaviour::DATAMANAGER;
engine::Ref<ResourcesManager> ZDBehaviour::RESOURCESMANAGER;
engine::Ref<ZDManager> ZDBehaviour::ZDMANAGER;
engine::Ref<Player> ZDBehaviour::PLAYER;
engine::Ref<Cam> ZDBehaviour::CAM;

namespace {

// A live reference stays; a missing or destroyed one is searched again (inactive objects included).
template <class T>
void Refresh(engine::Ref<T>& ref) {
    if (!ref) ref = engine::FindObjectOfType<T>(true);
}

}  // namespace

Game* ZDBehaviour::game() const { return GAME.Get(); }
DataManager* ZDBehaviour::dataManager() const { return DATAMANAGER.Get(); }
ResourcesManager* ZDBehaviour::resourcesManager() const { return RESOURCESMANAGER.Get(); }
ZDManager* ZDBehaviour::zdManager() const { return ZDMANAGER.Get(); }

std::string ZDBehaviour::Translate(const std::string& key) const {
    // Without the language manager the key itself shows, as for a missing translation.
    const ZDManager* hub = zdManager();
    const I18nManager* i18n = hub ? hub->i18nManager() : nullptr;
    return i18n ? i18n->GetString(key) : key;
}
Player* ZDBehaviour::player() const { return PLAYER.Get(); }
Cam* ZDBehaviour::cam() const { return CAM.Get(); }

// The hub is left out because Awake assigns it on each call, before this test.
bool ZDBehaviour::IsInit() { return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM; }

void ZDBehaviour::Awake() {
    ZDMANAGER = ZDManager::instance();
    // Spares the scene searches while the five references are live. If one is gone, Refresh
    // searches again for the missing ones alone.
    if (IsInit()) return;
    Refresh(GAME);
    Refresh(DATAMANAGER);
    Refresh(RESOURCESMANAGER);
    Refresh(PLAYER);
    Refresh(CAM);
}

void ZDBehaviour::OnApplicationQuit() { isQuitting = true; }

// The flag belongs to this component, so OnApplicationQuit has to reach it before OnDestroy for
// the clean-up to be skipped.
void ZDBehaviour::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

void ZDBehaviour::InvokeCallback(float delay, engine::Action<> lambda, bool unscaleTIme) {
    StartRoutine(_InvokeCallback(delay, std::move(lambda), unscaleTIme));
}

// The callback is taken by value because the routine outlives the call that started it; a
// reference would dangle after the first wait.
engine::Routine ZDBehaviour::_InvokeCallback(float delay, engine::Action<> lambda, bool unscaleTIme) {
    if (unscaleTIme)
        co_await engine::WaitForSecondsRealtime(delay);
    else
        co_await engine::WaitForSeconds(delay);
    lambda();
}

void ZDBehaviour::OpenKeyboard(engine::Action<const std::string&> action, const std::string& text,
                               engine::ScreenKeyboard::KeyboardType keyboardType, bool autocorrection, bool multiline,
                               bool secure, bool alert, const std::string& textPlaceholder, int characterLimit) {
    _keyboardAction = std::move(action);
    _keyboard = engine::ScreenKeyboard::Open(
        text, {keyboardType, autocorrection, multiline, secure, alert, textPlaceholder, characterLimit});
    // Without a keyboard no routine starts, so the action does not run.
    if (!_keyboard) return;
    StartRoutine(WaitKeyboardDone());
}

engine::Routine ZDBehaviour::WaitKeyboardDone() {
    while (_keyboard && _keyboard->active()) co_await engine::NextFrame();
    // A keyboard closed with any status other than Done ends the wait without calling the action.
    if (_keyboard && _keyboard->status() == engine::ScreenKeyboard::Status::Done) _keyboardAction(_keyboard->text());
}

// The cast keeps the division in floating point: a screen 624 pixels wide gives 0.5, where
// integers would give 0.
float ZDBehaviour::ScreenScaleW() const { return static_cast<float>(engine::DeviceInfo::screenWidth()) / 1248.0f; }

float ZDBehaviour::ScreenScaleH() const { return static_cast<float>(engine::DeviceInfo::screenHeight()) / 2688.0f; }
