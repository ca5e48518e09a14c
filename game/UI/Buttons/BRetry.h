#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

// The same map again, through an interstitial; takes back the step the result screen gave the map number.
class BRetry : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<BRetry>& t);

    engine::Ref<engine::Button> button;

protected:
    void Awake() override;

private:
    void OnClick();

    // One click navigates; later ones wait for it, so a race is never reset twice.
    bool _clicked = false;
};
