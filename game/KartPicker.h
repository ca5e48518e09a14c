#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

class Kart;
namespace engine {
class Button;
class TextGraphic;
class Transform;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// The home scene's kart picker: one display kart on show at a time, with its icon, nickname and ability
// icons, and how a locked kart is unlocked (a rewarded advert, or a level to reach).
class KartPicker : public ZDBehaviour {
public:
    // The object under which the display karts stand.
    engine::Ref<engine::Transform> unlockedTransform;
    // Every display kart under unlockedTransform, filled at start.
    std::vector<engine::Ref<Kart>> availableKarts;
    engine::Ref<engine::UiImage> monsterIcon;
    engine::Ref<engine::TextGraphic> monsterName;
    engine::Ref<engine::UiImage> ability1;
    engine::Ref<engine::UiImage> ability2;
    engine::Ref<engine::Button> bUnlockReward;
    engine::Ref<engine::UiImage> iUnlockPanel;
    engine::Ref<engine::TextGraphic> tUnlockLevel;
    // Fired with every kart put on show.
    engine::Event<Kart*> onKartSelected;

    // The kart on show.
    engine::Ref<Kart> _selectedKart;

    int index() const { return _index; }

    // Puts the kart on show and announces it.
    void ChangeKart(Kart& newKart);
    // Steps through availableKarts, wrapping round at both ends.
    void NextKart();
    void PreviousKart();
    // Shows the reward button or the level panel, or unlocks the kart when its level is reached.
    void DisplayUnlockMethod(Kart& kart);

    static void Reflect(engine::TypeBuilder<KartPicker>& type);

protected:
    void Start() override;

private:
    void PlaySelectFeedback();

    int _index = 0;
};
