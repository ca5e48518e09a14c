#pragma once

#include "engine/core/Object.h"
#include "game/Menus/AMenu.h"

namespace engine {
class Button;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class AbilityButton;
class Map;
class UITime;

// The race HUD: the running race time with the player's driver, the map's best time with the driver who
// holds it, and the two ability buttons. It hides itself at the finish.
class UIRace : public AMenu {
public:
    static void Reflect(engine::TypeBuilder<UIRace>& t);

    engine::Ref<AbilityButton> bAbility1;
    engine::Ref<AbilityButton> bAbility2;
    engine::Ref<UITime> uiBestTime;
    engine::Ref<UITime> uiCurrentTime;
    // Held, not used: the skip button works on its own.
    engine::Ref<engine::Button> bSkip;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // The driver's icon of the kart template of that name (null without one).
    const engine::Sprite* DriverIconOf(const std::string& kartName) const;
    Map* CurrentMap() const;
};
