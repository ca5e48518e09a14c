#pragma once

#include "engine/core/Object.h"
#include "game/Menus/AMenu.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

// A small home screen: Play puts the game straight into its playing state, Settings opens the settings
// window.
class MenuHome : public AMenu {
public:
    engine::Ref<engine::Button> bPlay;
    engine::Ref<engine::Button> bSetting;

    static void Reflect(engine::TypeBuilder<MenuHome>& type);

protected:
    void Start() override;
};
