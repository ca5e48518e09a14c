/*
 * Steps through the display karts one at a time and refreshes the name, icons and unlock controls
 * for the one on show. Start fills the list and the two step methods move _index through it; all
 * three end in ChangeKart, which swaps the visible object, fires the event and then calls
 * DisplayUnlockMethod. That last method can unlock the kart and call ChangeKart again, so the two
 * are mutually recursive. The button handler also returns to ChangeKart, but only after a rewarded
 * advert, which may finish much later.
 */
#include "game/KartPicker.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartAbility.h"
#include "game/DataAssets/KartCustomization.h"
#include "game/DataAssets/KartStats.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Kart/KartAbilityController.h"
#include "game/Utils/DataManager.h"
#include "velkit/AdsManager.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/VibrationManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(KartPicker, 0);

namespace {

// A kart without customization data counts as None, so it gets neither the reward button nor the
// level panel.
KartCustomization::UnlockMethod UnlockMethodOf(const Kart& kart) {
    return kart.kartCustomization ? kart.kartCustomization->unlockMethod : KartCustomization::UnlockMethod::None;
}

// Null for an empty slot or a controller without an ability; ChangeKart assigns it all the same,
// which clears the previous kart's icon.
const engine::Sprite* AbilitySprite(const engine::Ref<KartAbilityController>& slot) {
    return slot && slot->kartAbility ? slot->kartAbility->abilitySprite : nullptr;
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

}  // namespace

void KartPicker::Reflect(engine::TypeBuilder<KartPicker>& type) {
    type.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(type, engine::Field("unlockedTransform", &KartPicker::unlockedTransform),
                          engine::Field("monsterIcon", &KartPicker::monsterIcon),
                          engine::Field("monsterName", &KartPicker::monsterName),
                          engine::Field("ability1", &KartPicker::ability1), engine::Field("ability2", &KartPicker::ability2),
                          engine::Field("bUnlockReward", &KartPicker::bUnlockReward),
                          engine::Field("iUnlockPanel", &KartPicker::iUnlockPanel),
                          engine::Field("tUnlockLevel", &KartPicker::tUnlockLevel),
                          engine::Field("onKartSelected", &KartPicker::onKartSelected));
    type.Method("NextKart", &KartPicker::NextKart).Method("PreviousKart", &KartPicker::PreviousKart);
}

void KartPicker::Start() {
    availableKarts.clear();
    if (unlockedTransform) {
        std::vector<Kart*> karts;
        unlockedTransform->gameObject().GetComponentsInChildren<Kart>(karts, true);
        for (Kart* kart : karts) availableKarts.emplace_back(kart);
    }
    // _index starts at 0, so the first kart is shown; the range test also covers an empty list.
    if (_index >= 0 && _index < static_cast<int>(availableKarts.size()) && availableKarts[_index])
        ChangeKart(*availableKarts[_index]);
}

void KartPicker::ChangeKart(Kart& newKart) {
    // Hiding must come before showing: when newKart is already the kart on show, the reverse order
    // would leave it inactive.
    if (Kart* shown = _selectedKart.Get()) shown->gameObject().SetActive(false);
    _selectedKart = &newKart;
    newKart.gameObject().SetActive(true);
    // Listeners run before the icons and unlock controls below are refreshed, and they are called
    // twice for a kart that DisplayUnlockMethod unlocks by level.
    onKartSelected.Invoke(&newKart);

    const KartStats* stats = newKart.kartController ? newKart.kartController->kartStats : nullptr;
    if (monsterIcon) monsterIcon->sprite = stats ? stats->monsterIcon : nullptr;
    if (monsterName) monsterName->SetText(stats ? stats->nickname : "");
    if (ability1) ability1->sprite = AbilitySprite(newKart.skill1);
    if (ability2) ability2->sprite = AbilitySprite(newKart.skill2);
    DisplayUnlockMethod(newKart);
}

void KartPicker::NextKart() {
    PlaySelectFeedback();
    const int count = static_cast<int>(availableKarts.size());
    if (count == 0) return;
    // The last index becomes -1 so that the increment lands on 0: with 3 karts, 2 goes to -1 and
    // then 0.
    if (_index >= count - 1) _index = -1;
    ++_index;
    if (Kart* kart = availableKarts[_index].Get()) ChangeKart(*kart);
}

void KartPicker::PreviousKart() {
    PlaySelectFeedback();
    const int count = static_cast<int>(availableKarts.size());
    if (count == 0) return;
    // With 3 karts, 0 goes to 2, then 1, then 0 again.
    if (_index <= 0)
        _index = count - 1;
    else
        --_index;
    if (Kart* kart = availableKarts[_index].Get()) ChangeKart(*kart);
}

void KartPicker::DisplayUnlockMethod(Kart& kart) {
    SetShown(iUnlockPanel.Get(), false);
    DataManager* data = dataManager();
    // The object's name is the key under which progress is looked up and saved, so renaming a
    // display kart changes which entry it uses.
    const std::string kartName = kart.gameObject().name();
    const bool unlocked = data && data->IsUnlockedKart(kartName);
    const KartCustomization::UnlockMethod method = UnlockMethodOf(kart);

    if (engine::Button* button = bUnlockReward.Get()) {
        SetShown(button, !unlocked && method == KartCustomization::UnlockMethod::Reward);
        // A handler is added for each kart displayed; without this, one press would also run the
        // handlers of karts shown earlier.
        button->onClick.RemoveAllListeners();
        engine::Ref<KartPicker> self(this);
        engine::Ref<Kart> target(&kart);
        // The name is captured as a copy, so the unlock can still be recorded when the Refs to
        // picker and kart have gone empty.
        button->onClick.AddListener([self, target, kartName] {
            ZDManager* hub = ZDManager::instance();
            AdsManager* ads = hub ? hub->adsManager() : nullptr;
            if (!ads) return;
            ads->ShowRewarded([self, target, kartName](bool rewarded) {
                if (!rewarded) return;
                // The reward is kept even when the home scene went away meanwhile.
                if (DataManager* progress = self ? self->dataManager() : engine::FindObjectOfType<DataManager>(true))
                    progress->UnlockNumCharacter(kartName);
                if (self && target) self->ChangeKart(*target);
            });
        });
    }

    if (unlocked || method != KartCustomization::UnlockMethod::Condition) return;
    // kartCustomization cannot be null here, because UnlockMethodOf gives Condition only when it
    // is set.
    const int levelUnlock = kart.kartCustomization->levelUnlock;
    // With levelUnlock 5, level 4 shows the panel and level 5 unlocks the kart. Without a
    // DataManager the kart stays locked and the panel is shown.
    if (!data || data->GetLevel() < levelUnlock) {
        SetShown(iUnlockPanel.Get(), true);
        if (tUnlockLevel) tUnlockLevel->SetText(Translate("Unlock at Level ") + std::to_string(levelUnlock));
        return;
    }
    // The unlock has to be recorded before ChangeKart, whose nested call to DisplayUnlockMethod
    // returns early only if the kart now reads as unlocked; otherwise the two would call each
    // other without end.
    data->UnlockNumCharacter(kartName);
    ChangeKart(kart);
}

void KartPicker::PlaySelectFeedback() {
    ZDManager* hub = zdManager();
    if (!hub) return;
    if (SoundManager* sound = hub->soundManager()) sound->PlayEffect("Select1", 1, "", 0.03f);
    if (VibrationManager* vibration = hub->vibrationManager()) vibration->SoftImpact(0.03f, "");
}
