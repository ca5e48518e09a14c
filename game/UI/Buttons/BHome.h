#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

// Back to the home scene after a race, through an interstitial.
class BHome : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<BHome>& t);

    engine::Ref<engine::Button> button;

protected:
    void Awake() override;

private:
    void OnClick();

    // One click navigates; later ones wait for it, so a race is never reset twice.
    bool _clicked = false;
};
