#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

class Kart;
class KartPicker;
class MenuMapSelection;
namespace engine {
class Button;
class GameObject;
class TextGraphic;
template <class T>
class TypeBuilder;
}  // namespace engine

// The kart selection screen: Play (enabled only for a kart that may be raced) opens the map selection,
// Settings opens the settings window, and the ability bubble shows an ability's description while its
// icon is held.
class SelectionScreen : public ZDBehaviour {
public:
    engine::Ref<engine::Button> bPlay;
    engine::Ref<engine::Button> bSettings;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::TextGraphic> descriptionAbility;
    engine::Ref<MenuMapSelection> menuMapSelection;

    KartPicker* kartPicker() const;

    // On to the map selection with the kart on show.
    void Play();
    // Shows the bubble of ability slot 1, or of slot 2 for any other value.
    void OpenBubble(int abilityID);
    void CloseBubble();

    static void Reflect(engine::TypeBuilder<SelectionScreen>& type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnKartSelected(Kart* kart);
    void OpenSettings();

    engine::Ref<KartPicker> _kartPicker;
    engine::ListenerId _kartSelectedListener = 0;
};
