/*
 * The first click restarts the race in a callback that finds the index of the loaded map, steps
 * the stored map number back and calls Game::Reset with the name of the kart's object. The
 * callback goes through the ads manager when there is one and runs at once otherwise.
 */
#include "game/UI/Buttons/BRetry.h"

#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "velkit/AdsManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(BRetry, 0);

void BRetry::Reflect(engine::TypeBuilder<BRetry>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("button", &BRetry::button));
}

void BRetry::Awake() {
    ZDBehaviour::Awake();
    if (button) button->onClick.AddListener([this] { OnClick(); });
}

void BRetry::OnClick() {
    if (_clicked) return;
    _clicked = true;
    engine::Action<> retry = [this] {
        Game* g = game();
        Player* p = player();
        // Tested before PrevMap, so a missing kart leaves the stored map number as it was.
        if (!g || !p || !p->playerKart) return;
        // The map being raced: the scene loaded beside the main scene, matched by name (the last match wins).
        int index = -1;
        // Index 1 exists only with two or more scenes loaded. Without it, or without a matching
        // name, index stays -1, the value BNext passes.
        if (engine::SceneManager::sceneCount() > 1 && resourcesManager()) {
            const std::string name = engine::SceneManager::GetSceneAt(1).name();
            const auto& maps = resourcesManager()->mapDatas;
            for (size_t i = 0; i < maps.size(); ++i)
                if (maps[i] && maps[i]->sceneName == name) index = static_cast<int>(i);
        }
        // The stored number is stepped back before Reset, so the reset already works with the
        // earlier value.
        if (dataManager()) dataManager()->PrevMap();
        g->Reset(p->playerKart->gameObject().name(), index);
    };
    if (AdsManager* ads = zdManager() ? zdManager()->adsManager() : nullptr) {
        ads->ShowInterstitial(std::move(retry), -1, false);
    } else {
        retry();
    }
}
