#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScreenKeyboard.h"

class Game;
class DataManager;
class ResourcesManager;
class ZDManager;
class Player;
class Cam;

// Base of the game's components: class-wide references to the hub and to the shared objects of the main
// scene and the current map scene, filled at each component's creation; a one-shot delayed callback; and
// the quit-aware destruction hook.
class ZDBehaviour : public engine::Component {
public:
    // The shared references. A reference whose object was destroyed (its scene unloaded) reads null until
    // the next creation of a game component searches again.
    Game* game() const;
    DataManager* dataManager() const;
    ResourcesManager* resourcesManager() const;
    ZDManager* zdManager() const;
    Player* player() const;
    Cam* cam() const;

    // Runs `lambda` once after `delay` seconds of game time (real time with `unscaleTIme`), never inside
    // this call. It is lost when this component's object is destroyed or deactivated first.
    void InvokeCallback(float delay, engine::Action<> lambda, bool unscaleTIme = false);

    // The text of a translation key in the player's language; the key itself without the language manager.
    std::string Translate(const std::string& key) const;

    // Screen size against the reference resolution 1248 x 2688.
    float ScreenScaleW() const;
    float ScreenScaleH() const;

    // Opens the on-screen keyboard with `text`; `action` gets the typed text once the player confirms it
    // (nothing when cancelled or when the keyboard loses focus).
    void OpenKeyboard(engine::Action<const std::string&> action, const std::string& text,
                      engine::ScreenKeyboard::KeyboardType keyboardType = engine::ScreenKeyboard::KeyboardType::Default,
                      bool autocorrection = true, bool multiline = false, bool secure = false, bool alert = false,
                      const std::string& textPlaceholder = "", int characterLimit = 0);

    bool isQuitting = false;

protected:
    // Subclasses that override it call this first: it fills the shared references.
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    // Clean-up that must not run while the application quits.
    virtual void OnDestroyNotQuitting() {}

private:
    // All five game references are live (the hub is not tested).
    static bool IsInit();
    engine::Routine _InvokeCallback(float delay, engine::Action<> lambda, bool unscaleTIme);
    engine::Routine WaitKeyboardDone();

    static engine::Ref<Game> GAME;
    static engine::Ref<DataManager> DATAMANAGER;
    static engine::Ref<ResourcesManager> RESOURCESMANAGER;
    static engine::Ref<ZDManager> ZDMANAGER;
    static engine::Ref<Player> PLAYER;
    static engine::Ref<Cam> CAM;

    std::shared_ptr<engine::ScreenKeyboard> _keyboard;
    engine::Action<const std::string&> _keyboardAction;
};
