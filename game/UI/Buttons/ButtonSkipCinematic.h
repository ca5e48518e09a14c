#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Button;
class TimelinePlayer;
template <class T>
class TypeBuilder;
}  // namespace engine

// Skips the map's intro cinematic: stopping it lets the map arm the countdown, as its natural end does.
class ButtonSkipCinematic : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<ButtonSkipCinematic>& t);

    engine::Ref<engine::TimelinePlayer> cinematic;
    engine::Ref<engine::Button> button;

protected:
    void Awake() override;
};
