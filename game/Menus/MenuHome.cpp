/*
 * Wires the home screen's two buttons once at start. The click handlers look up the game, or the
 * hub and its settings manager, only when clicked, so a click does nothing while its target is
 * absent.
 */
#include "game/Menus/MenuHome.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "velkit/Settings/SettingManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(MenuHome, 0);

void MenuHome::Reflect(engine::TypeBuilder<MenuHome>& type) {
    type.DerivesFrom<AMenu>();
    engine::DeclareFields(type, engine::Field("bPlay", &MenuHome::bPlay), engine::Field("bSetting", &MenuHome::bSetting));
}

void MenuHome::Start() {
    if (bPlay)
        bPlay->onClick.AddListener([this] {
            if (Game* game = this->game()) game->SetState(Game::States::Playing);
        });
    if (bSetting)
        bSetting->onClick.AddListener([this] {
            if (ZDManager* hub = zdManager())
                if (SettingManager* settings = hub->settingManager()) settings->Show();
        });
}
