/*
 * Shows the nearest kart that unlocks by level, either as progress toward it or as unlocked with a
 * button to go and see it. InitPopup chooses the kart and sets which widgets are visible, while
 * Start only wires the button. Pressing it advances the map and loads the default scene, after an
 * interstitial when an ads manager is present.
 */
#include "game/UI/UnlockPopup.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartCustomization.h"
#include "game/Game.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "velkit/AdsManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(UnlockPopup, 0);

void UnlockPopup::Reflect(engine::TypeBuilder<UnlockPopup>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("karts", &UnlockPopup::karts),
                          engine::Field("monsterIcon", &UnlockPopup::monsterIcon),
                          engine::Field("iUnlockGauge", &UnlockPopup::iUnlockGauge),
                          engine::Field("tUnlocked", &UnlockPopup::tUnlocked), engine::Field("bSee", &UnlockPopup::bSee));
}

const KartCustomization* UnlockPopup::GetNextUnlockedKart() const {
    const DataManager* data = dataManager();
    if (!data) return nullptr;
    const int level = data->GetLevel();
    const KartCustomization* next = nullptr;
    // Strictly lower wins, so the first listed stays among equal levels.
    for (const KartCustomization* kart : karts) {
        // Karts below the current level are passed over, but one exactly at it is kept. At level 5
        // with karts at 3, 5 and 8 the result is 5; at level 6 it is 8.
        if (!kart || kart->unlockMethod != KartCustomization::UnlockMethod::Condition || kart->levelUnlock < level) continue;
        if (!next || kart->levelUnlock < next->levelUnlock) next = kart;
    }
    return next;
}

void UnlockPopup::InitPopup() {
    const KartCustomization* kart = GetNextUnlockedKart();
    if (!kart) {
        gameObject().SetActive(false);
        return;
    }
    // A kart was returned, which happens only when the data manager exists, hence no null check
    // here.
    const int level = dataManager()->GetLevel();
    gameObject().SetActive(true);
    // Given how the kart was chosen, this is true just when the level equals the kart's unlock
    // level.
    const bool unlocked = level >= kart->levelUnlock;
    if (bSee) bSee->gameObject().SetActive(unlocked);
    if (iUnlockGauge) {
        iUnlockGauge->gameObject().SetActive(!unlocked);
        // At level 6 with a kart at 8 the gauge shows 6 / 8 = 0.75.
        if (!unlocked) iUnlockGauge->SetFillAmount(static_cast<float>(level) / static_cast<float>(kart->levelUnlock));
    }
    if (tUnlocked) tUnlocked->gameObject().SetActive(unlocked);
    if (monsterIcon) monsterIcon->sprite = kart->kartSprite;
}

void UnlockPopup::Start() {
    if (!bSee) return;
    bSee->onClick.AddListener([this] {
        // The flag is not cleared again here, so repeated presses cannot advance the map twice.
        if (_navigating) return;
        _navigating = true;
        engine::Action<> see = [this] {
            // On top of the result screen's step, so the picker opens past the kart's map.
            if (DataManager* data = dataManager()) data->NextMap();
            if (Game* g = game())
                if (ZdSceneManager* scenes = g->zdSceneManager.Get()) scenes->LoadScene(scenes->defaultScene);
        };
        if (AdsManager* ads = zdManager() ? zdManager()->adsManager() : nullptr) {
            // The navigation is handed over as the callback; without an ads manager it runs at
            // once.
            ads->ShowInterstitial(std::move(see), -1, false);
        } else {
            see();
        }
    });
}
