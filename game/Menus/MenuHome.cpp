#include "game/Menus/MenuHome.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/Game.h"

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
    // The settings window comes with the settings manager; until the hub carries one the button does nothing.
}
