/*
 * The first click wraps the return to defaultScene in a callback and hands it to the ads manager,
 * or runs it at once when there is no manager.
 */
#include "game/UI/Buttons/BHome.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "game/Utils/ZdSceneManager.h"
#include "velkit/AdsManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(BHome, 0);

void BHome::Reflect(engine::TypeBuilder<BHome>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("button", &BHome::button));
}

void BHome::Awake() {
    ZDBehaviour::Awake();
    if (button) button->onClick.AddListener([this] { OnClick(); });
}

void BHome::OnClick() {
    if (_clicked) return;
    _clicked = true;
    // The game and its scene manager are looked up when this runs, not at the click; if either is
    // missing, nothing loads.
    engine::Action<> home = [this] {
        if (Game* g = game())
            if (ZdSceneManager* scenes = g->zdSceneManager.Get()) scenes->LoadScene(scenes->defaultScene);
    };
    if (AdsManager* ads = zdManager() ? zdManager()->adsManager() : nullptr) {
        ads->ShowInterstitial(std::move(home), -1, false);
    } else {
        home();
    }
}
