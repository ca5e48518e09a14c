#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

// On to the map the result screen has just opened (or a random one once every map is open), through an
// interstitial.
class BNext : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<BNext>& t);

    engine::Ref<engine::Button> button;

protected:
    void Awake() override;

private:
    void OnClick();

    // One click navigates; later ones wait for it, so a race is never reset twice.
    bool _clicked = false;
};
