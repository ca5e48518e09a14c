/*
 * Ties the kart picker to this screen's buttons. Start finds the picker and subscribes to its
 * selection event; an announced kart decides whether Play can be pressed, and OnDestroy drops the
 * subscription. Play and OpenBubble store no kart of their own: they read the picker's current one
 * at the moment of the press. Play then either hands that kart to the map menu and hides this
 * screen, or resets the game with it directly.
 */
#include "game/UI/SelectionScreen/SelectionScreen.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/DataAssets/KartAbility.h"
#include "game/DataAssets/KartCustomization.h"
#include "game/Game.h"
#include "game/Kart/Kart.h"
#include "game/Kart/KartAbilityController.h"
#include "game/KartPicker.h"
#include "game/Menus/MenuMapSelection.h"
#include "game/Utils/DataManager.h"
#include "velkit/Settings/SettingManager.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(SelectionScreen, 0);

namespace {

// A null hub, or a hub without a sound manager, plays nothing, so callers can pass the result of
// zdManager() unchecked.
void PlayEffect(ZDManager* hub, const std::string& name) {
    if (SoundManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayEffect(name, 1, "", 0.03f);
}

}  // namespace

void SelectionScreen::Reflect(engine::TypeBuilder<SelectionScreen>& type) {
    type.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(type, engine::Field("bPlay", &SelectionScreen::bPlay),
                          engine::Field("bSettings", &SelectionScreen::bSettings),
                          engine::Field("bubble", &SelectionScreen::bubble),
                          engine::Field("descriptionAbility", &SelectionScreen::descriptionAbility),
                          engine::Field("menuMapSelection", &SelectionScreen::menuMapSelection));
    type.Method("Play", &SelectionScreen::Play).Method("CloseBubble", &SelectionScreen::CloseBubble);
}

KartPicker* SelectionScreen::kartPicker() const { return _kartPicker.Get(); }

void SelectionScreen::Start() {
    _kartPicker = engine::FindObjectOfType<KartPicker>();
    if (KartPicker* picker = _kartPicker.Get()) {
        // The returned id is kept for OnDestroy: the lambda holds a plain pointer to this screen,
        // so it must be off the picker's list before the screen is gone.
        _kartSelectedListener = picker->onKartSelected.AddListener([this](Kart* kart) { OnKartSelected(kart); });
        // The picker may have announced its first kart before this start ran.
        if (Kart* shown = picker->_selectedKart.Get()) OnKartSelected(shown);
    }
    if (bPlay) bPlay->onClick.AddListener([this] { Play(); });
    if (bSettings) bSettings->onClick.AddListener([this] { OpenSettings(); });
}

void SelectionScreen::OnDestroy() {
    if (KartPicker* picker = _kartPicker.Get()) picker->onKartSelected.RemoveListener(_kartSelectedListener);
    ZDBehaviour::OnDestroy();
}

// A kart is free when it has no customization or its unlock method is None. Any other kart is
// looked up by its object's name among the unlocked ones, and without a data manager it counts as
// locked.
void SelectionScreen::OnKartSelected(Kart* kart) {
    if (!bPlay || !kart) return;
    const bool free = !kart->kartCustomization ||
                      kart->kartCustomization->unlockMethod == KartCustomization::UnlockMethod::None;
    const DataManager* data = dataManager();
    bPlay->SetInteractable(free || (data && data->IsUnlockedKart(kart->gameObject().name())));
}

void SelectionScreen::Play() {
    KartPicker* picker = _kartPicker.Get();
    Kart* kart = picker ? picker->_selectedKart.Get() : nullptr;
    if (!kart) return;
    ZDManager* hub = zdManager();
    PlayEffect(hub, "SelectKart");
    PlayEffect(hub, kart->gameObject().name());

    Game* game = this->game();
    // The map menu also takes over when there is no game. It receives the kart and the link back
    // to this screen before this object is deactivated. With no menu assigned, the screen stays up
    // and nothing is reset.
    if (!game || game->AbMapSelection()) {
        if (MenuMapSelection* menu = menuMapSelection.Get()) {
            menu->DisplayMenu(*kart);
            menu->selectionScreen = this;
            gameObject().SetActive(false);
        }
        return;
    }
    game->Reset(kart->gameObject().name(), -1);
}

void SelectionScreen::OpenBubble(int abilityID) {
    PlayEffect(zdManager(), "Select2");
    engine::GameObject* go = bubble.Get();
    // A bubble that is already showing keeps its text and only the sound plays; CloseBubble has to
    // run before another ability can be shown.
    if (!go || go->activeInHierarchy()) return;
    go->SetActive(true);
    const bool first = abilityID == 1;
    // The second bubble is mirrored toward its icon; the text inside, mirrored twice, reads normally.
    const engine::Vec3 scale = first ? engine::Vec3(1, 1, 1) : engine::Vec3(-1, 1, 1);
    go->transform().SetLocalScale(scale);
    if (descriptionAbility) descriptionAbility->transform().SetLocalScale(scale);

    KartPicker* picker = _kartPicker.Get();
    Kart* kart = picker ? picker->_selectedKart.Get() : nullptr;
    if (!kart || !descriptionAbility) return;
    const engine::Ref<KartAbilityController>& slot = first ? kart->skill1 : kart->skill2;
    const KartAbility* ability = slot ? slot->kartAbility : nullptr;
    descriptionAbility->SetText(Translate(ability ? ability->abilityDescription : ""));
}

void SelectionScreen::CloseBubble() {
    if (engine::GameObject* go = bubble.Get()) go->SetActive(false);
}

void SelectionScreen::OpenSettings() {
    if (ZDManager* hub = zdManager())
        if (SettingManager* settings = hub->settingManager()) settings->Show();
}
