/*
 * The first click becomes a Game::Reset with the name of the kart's object, passed through the ads
 * manager when there is one and run directly otherwise.
 */
#include "game/UI/Buttons/BNext.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/Game.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"
#include "velkit/AdsManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(BNext, 0);

void BNext::Reflect(engine::TypeBuilder<BNext>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("button", &BNext::button));
}

void BNext::Awake() {
    ZDBehaviour::Awake();
    if (button) button->onClick.AddListener([this] { OnClick(); });
}

void BNext::OnClick() {
    if (_clicked) return;
    _clicked = true;
    // Game, player and kart are read when this runs, which can be later than the click; if one is
    // missing by then, nothing is reset.
    engine::Action<> next = [this] {
        Game* g = game();
        Player* p = player();
        if (!g || !p || !p->playerKart) return;
        // -1: the stored map number minus one, the map this race's result has just opened.
        g->Reset(p->playerKart->gameObject().name(), -1);
    };
    if (AdsManager* ads = zdManager() ? zdManager()->adsManager() : nullptr) {
        ads->ShowInterstitial(std::move(next), -1, false);
    } else {
        next();
    }
}
