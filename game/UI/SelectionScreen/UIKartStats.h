#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

class Kart;
class KartPicker;
namespace engine {
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// The selection screen's three statistic bars, filled for every kart the picker puts on show.
class UIKartStats : public ZDBehaviour {
public:
    engine::Ref<engine::UiImage> iSpeed;
    engine::Ref<engine::UiImage> iManiability;
    engine::Ref<engine::UiImage> iAcceleration;

    void Display(Kart& kart);

    static void Reflect(engine::TypeBuilder<UIKartStats>& type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<KartPicker> _kartPicker;
    engine::ListenerId _listener = 0;
};
